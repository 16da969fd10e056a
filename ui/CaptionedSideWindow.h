#pragma once

#include "platform/qt/CommandWrapper.h"
#include "platform/qt/SideWindow.h"

#include <QSize>
#include <QString>

#include <utility>

class MessageBoxes;

// A side window with its caption and frame, opened from the main window and
// closed back to it. Every side window starts from it.
class CaptionedSideWindow : public SideWindow {
    Q_OBJECT

public:
    CaptionedSideWindow(MessageBoxes& boxes, QWidget* mainWindow, const char* objectName,
                        const QString& caption, QSize clientSize);

protected:
    // Runs a command of this window behind the error box.
    template <class Command> void run(Command&& command) {
        RunCommand(boxes_, std::forward<Command>(command));
    }
    // The main window takes no input while this window is open.
    void disableMainWindow();
    // Shows this window, owned by the main window: it stays above it.
    void showOverMainWindow();
    // Hides this window and gives the main window its input and focus back.
    void returnToMainWindow();
    // A close from outside returns to the main window.
    void CloseCommand() override;

    MessageBoxes& boxes_;

private:
    QWidget* mainWindow_;
};
