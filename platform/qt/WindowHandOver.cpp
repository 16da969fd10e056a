#include "platform/qt/WindowHandOver.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {

// Disabling a window clears its focus, and activating it again would focus its
// first widget; this remembers the focused widget across the hand-over.
class FocusMemory : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    QPointer<QWidget> widget;
};

FocusMemory* MemoryOf(QWidget* window) {
    return window->findChild<FocusMemory*>(QString(), Qt::FindDirectChildrenOnly);
}

void RememberFocus(QWidget* window) {
    QWidget* focused = window->focusWidget();
    if (focused == nullptr)
        return;
    FocusMemory* memory = MemoryOf(window);
    if (memory == nullptr)
        memory = new FocusMemory(window);
    memory->widget = focused;
}

void RestoreFocus(QWidget* window) {
    FocusMemory* memory = MemoryOf(window);
    if (memory == nullptr)
        return;
    QWidget* focused = memory->widget;
    delete memory;
    if (focused != nullptr && focused->window() == window && focused->isEnabled() &&
        focused->isVisibleTo(window))
        focused->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace

void DisableMainWindow(QWidget* mainWindow) {
    RememberFocus(mainWindow);
    mainWindow->setEnabled(false);
}

void ShowSideWindow(QWidget* sideWindow) {
    sideWindow->show();
    sideWindow->raise();
    sideWindow->activateWindow();
}

void ReturnToMainWindow(QWidget* mainWindow, QWidget* sideWindow) {
    sideWindow->hide();
    mainWindow->setEnabled(true);
    RestoreFocus(mainWindow);
    mainWindow->show();
    mainWindow->raise();
    mainWindow->activateWindow();
}

#include "WindowHandOver.moc"
