#pragma once

#include <QRect>

class QWidget;

// The rectangle of the screen `window` stands on; of the primary screen when
// it has none yet. Empty without any screen.
QRect ScreenRect(const QWidget* window);

// Moves the top-level `window` so that it stands centred over `area`, kept on
// its screen where it fits. Client areas are what is centred, as `area` should
// be (a window's geometry(), not its frameGeometry()): the program's windows
// draw their own frames where the system's would carry buttons, and on X11 the
// size of the window manager's frame is not known reliably while windows are
// still being mapped (it can be read as smaller than the window itself).
void CentreOver(QWidget* window, const QRect& area);

// On X11 a window that is sized and placed after its native window exists
// and before it is mapped can be left with a position in Qt that it never
// had on the screen (0,0): the one ConfigureNotify it receives is answered by
// asking the server for the position while the window manager is still
// taking the window over. Menus, drop-down lists and message boxes placed
// from that position open at the corner of the screen. On the window's first
// paint, once it is mapped, a position that disagrees with the window's own
// is asked for again, which makes the window manager confirm where the window
// stands. Nothing is asked where the two agree.
void ConfirmPositionWhenFirstPainted(QWidget* window);
