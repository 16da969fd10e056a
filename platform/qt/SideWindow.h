#pragma once

#include <QWidget>

class QCloseEvent;

// Base of the side windows: a top-level window whose only way back to the
// main window is its own close command.
//
// A close that comes from outside the program (the window manager: Alt+F4, a
// close box the desktop adds) arrives as a spontaneous close event; it is
// refused and runs CloseCommand() instead, so the main window is never left
// disabled. A close the program asks for itself (close(), QWindow::close(),
// the closing of all windows when the application quits) is an ordinary close,
// and hide() sends no close event at all.
class SideWindow : public QWidget {
    Q_OBJECT

public:
    explicit SideWindow(QWidget* parent = nullptr);

protected:
    // The window's own close command (what its close button does). It should
    // run through RunCommand; an exception that escapes anyway is only logged.
    virtual void CloseCommand() = 0;

    void closeEvent(QCloseEvent* event) override;
};
