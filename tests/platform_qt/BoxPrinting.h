#pragma once

#include "platform/qt/MessageBoxes.h"

#include <QtTest>

// Readable box values in failure messages (found by QTest through ADL).
inline char* toString(BoxAnswer answer) {
    static const char* const kNames[] = {"Ok", "Yes", "No", "None"};
    return qstrdup(kNames[int(answer)]);
}

inline char* toString(BoxKind kind) {
    static const char* const kNames[] = {"Warning", "Information", "Confirmation", "Error"};
    return qstrdup(kNames[int(kind)]);
}

inline char* toString(BoxButtons buttons) {
    static const char* const kNames[] = {"Ok", "Yes", "YesNo"};
    return qstrdup(kNames[int(buttons)]);
}
