#pragma once

#include "platform/qt/MessageBoxes.h"

// Real message boxes: modal for the whole application, each a child of its
// owner, so Qt centres it over the owner and the window system keeps it above
// it. The default button is the first (はい or OK), so Enter gives it; Escape
// gives いいえ in a confirmation and the single button otherwise, and so does a
// close from outside (the window manager's close box, Alt+F4).
class QtMessageBoxes : public MessageBoxes {
public:
    BoxAnswer show(QWidget* owner, BoxKind kind, const QString& title, const QString& text,
                   BoxButtons buttons) override;
};
