#pragma once

#include "platform/qt/MessageBoxes.h"

// Real message boxes: modal for the whole application, over the active window.
// The default button is the first (はい or OK), so Enter gives it; Escape gives
// いいえ in a confirmation and the single button otherwise; a box closed through
// its title bar answers BoxAnswer::None.
class QtMessageBoxes : public MessageBoxes {
public:
    BoxAnswer Show(BoxKind kind, const QString& title, const QString& text,
                   BoxButtons buttons) override;
};
