#pragma once

#include "platform/qt/MessageBoxes.h"

#include <QtTest>

// Readable box values in failure messages (found by QTest through ADL).
inline char* toString(BoxAnswer answer) {
    static const char* const names[] = {"Ok", "Yes", "No", "None"};
    return qstrdup(names[int(answer)]);
}

inline char* toString(BoxKind kind) {
    static const char* const names[] = {"Warning", "Information", "Confirmation", "Error"};
    return qstrdup(names[int(kind)]);
}

inline char* toString(BoxButtons buttons) {
    static const char* const names[] = {"Ok", "Yes", "YesNo"};
    return qstrdup(names[int(buttons)]);
}
