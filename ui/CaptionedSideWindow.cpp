#include "ui/CaptionedSideWindow.h"

#include "platform/qt/FixedWindow.h"

#include <QKeyEvent>
#include <QPushButton>

CaptionedSideWindow::CaptionedSideWindow(MessageBoxes& boxes, QWidget* mainWindow,
                                         const char* objectName, const QString& caption,
                                         QSize clientSize, Modality modality)
    : QDialog(mainWindow), boxes_(boxes) {
    setObjectName(objectName);
    setUpFixedWindow(this, caption, clientSize);
    setWindowModality(modality == Modality::Modal ? Qt::WindowModal : Qt::NonModal);
}

void CaptionedSideWindow::reject() {
    closeCommand();
}

void CaptionedSideWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); enter && button != nullptr) {
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CaptionedSideWindow::showOverMainWindow() {
    show();
    raise();
    activateWindow();
}

// Qt hands the activation back to the main window when the window system
// does; the main window asks for it at once, so its focus widget takes the keys.
void CaptionedSideWindow::returnToMainWindow() {
    hide();
    if (QWidget* mainWindow = parentWidget()) {
        mainWindow->raise();
        mainWindow->activateWindow();
    }
}

void CaptionedSideWindow::closeCommand() {
    run([this] { returnToMainWindow(); });
}
