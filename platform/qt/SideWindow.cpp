/*
 * Turns a close request from the window system into the window's own CloseCommand(), while a close
 * by the program goes through as usual.
 */
#include "platform/qt/SideWindow.h"

#include <QCloseEvent>
#include <QtDebug>

#include <exception>

SideWindow::SideWindow(QWidget* parent) : QWidget(parent, Qt::Window) {}

void SideWindow::closeEvent(QCloseEvent* event) {
    if (!event->spontaneous() || !isVisible()) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    // Exceptions end here, since they must not pass through Qt's event delivery.
    try {
        CloseCommand();
    } catch (const std::exception& error) {
        qCritical("Close command of %s failed: %s", qUtf8Printable(objectName()), error.what());
    } catch (...) {
        qCritical("Close command of %s failed", qUtf8Printable(objectName()));
    }
}
