#pragma once

#include "platform/qt/CommandWrapper.h"

#include <QDialog>
#include <QSize>
#include <QString>

#include <utility>

class MessageBoxes;

// A side window: a dialog owned by the main window (its child, so the window
// system keeps it above the main window and Qt centres it over it), opened
// from the main window and closed back to it. Every side window starts from
// it; a modal one keeps the main window from taking input while it is open.
//
// Every close that does not come from its own close command (the window
// manager's close box, Alt+F4, its window menu, Escape) runs closeCommand(),
// which closes the window as its 閉じる does, or asks first.
class CaptionedSideWindow : public QDialog {
    Q_OBJECT

public:
    enum class Modality { Modal, Modeless };

    CaptionedSideWindow(MessageBoxes& boxes, QWidget* mainWindow, const char* objectName,
                        const QString& caption, QSize clientSize, Modality modality);

    // Escape and every close from outside: the window's own close command.
    void reject() override;

protected:
    // Enter clicks the focused button. Its buttons are no auto-default
    // buttons: QDialog would make the first one focused the window's default
    // for good, and Enter in an edit box would click it.
    void keyPressEvent(QKeyEvent* event) override;

    // Runs a command of this window behind the error box.
    template <class Command> void run(Command&& command) {
        runCommand(boxes_, this, std::forward<Command>(command));
    }
    // Shows this window over the main window, active.
    void showOverMainWindow();
    // Hides this window and gives the main window its input back.
    void returnToMainWindow();
    // The window's own close command (what its 閉じる does).
    virtual void closeCommand();

    MessageBoxes& boxes_;
};
