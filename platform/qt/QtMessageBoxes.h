#pragma once

#include "platform/qt/MessageBoxes.h"

#include <QPointer>
#include <QWidget>

// Real message boxes: modal for the whole application. The default button is
// the first (はい or OK), so Enter gives it; Escape gives いいえ in a
// confirmation and the single button otherwise; a box closed through its
// title bar answers BoxAnswer::None.
//
// Each box is owned by the window that opened it: transient for it (kept
// above it by the window system) and centred over it when it opens; with no
// window shown yet (start-up) it stands centred on the screen. The opening
// window is the active one, or the side window it just handed over to (a
// side window's opening, before the window system has activated it); while
// none of the program's windows is active (the moment after an earlier box
// closed, before the window system has activated its owner again) it is the
// owner of the box before, and failing that a shown window that takes input.
// The box shows its caption with at most a close button, in the window font.
class QtMessageBoxes : public MessageBoxes {
public:
    BoxAnswer Show(BoxKind kind, const QString& title, const QString& text,
                   BoxButtons buttons) override;

private:
    QWidget* Owner();

    QPointer<QWidget> lastOwner_;
};
