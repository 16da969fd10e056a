#include "ui/CaptionedSideWindow.h"

#include "platform/qt/FixedWindow.h"
#include "platform/qt/WindowHandOver.h"

CaptionedSideWindow::CaptionedSideWindow(MessageBoxes& boxes, QWidget* mainWindow,
                                         const char* objectName, const QString& caption,
                                         QSize clientSize)
    : boxes_(boxes), mainWindow_(mainWindow) {
    setObjectName(objectName);
    SetUpFixedWindow(this, caption, clientSize);
}

void CaptionedSideWindow::disableMainWindow() {
    DisableMainWindow(mainWindow_);
}

void CaptionedSideWindow::showOverMainWindow() {
    ShowSideWindow(this, mainWindow_);
}

void CaptionedSideWindow::returnToMainWindow() {
    ReturnToMainWindow(mainWindow_, this);
}

void CaptionedSideWindow::CloseCommand() {
    run([this] { returnToMainWindow(); });
}
