#include "platform/qt/WindowHandOver.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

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

// While the main window is disabled, its activation (a click on it, which
// the window manager answers by activating it) goes on to the side window it
// handed over to, as a desktop does for a window with an owned dialog: the
// keyboard stays where input is taken.
class ActivationRelay : public QObject {
    Q_OBJECT

public:
    explicit ActivationRelay(QWidget* mainWindow) : QObject(mainWindow), mainWindow_(mainWindow) {
        mainWindow->installEventFilter(this);
    }

    QPointer<QWidget> sideWindow;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == mainWindow_ && event->type() == QEvent::WindowActivate &&
            !mainWindow_->isEnabled() && sideWindow != nullptr && sideWindow->isVisible())
            sideWindow->activateWindow();
        return false;
    }

private:
    QWidget* mainWindow_;
};

ActivationRelay* RelayOf(const QWidget* mainWindow) {
    return mainWindow->findChild<ActivationRelay*>(QString(), Qt::FindDirectChildrenOnly);
}

void RelayActivation(QWidget* mainWindow, QWidget* sideWindow) {
    ActivationRelay* relay = RelayOf(mainWindow);
    if (relay == nullptr)
        relay = new ActivationRelay(mainWindow);
    relay->sideWindow = sideWindow;
}

// X11 names an owner (WM_TRANSIENT_FOR) only for windows of the dialog kind.
// A top-level widget without a parent widget gets its native window when it
// is first shown; here it is made before, so that it can take an owner.
QWindow* OwnableWindow(QWidget* window) {
    if (window->windowType() == Qt::Window)
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    window->winId();
    return window->windowHandle();
}

} // namespace

void DisableMainWindow(QWidget* mainWindow) {
    RememberFocus(mainWindow);
    mainWindow->setEnabled(false);
}

// The window system takes the owner as the window is shown, and keeps the
// side window above it from then on. Qt itself would count an owned window as
// active whenever its owner is (QWindow::isActive), before the window system
// has given it the focus; so Qt forgets the owner again once it is passed on.
void ShowSideWindow(QWidget* sideWindow, QWidget* mainWindow) {
    if (mainWindow != nullptr)
        RelayActivation(mainWindow->window(), sideWindow);
    QWindow* owner = mainWindow != nullptr ? mainWindow->window()->windowHandle() : nullptr;
    QWindow* owned = owner != nullptr ? OwnableWindow(sideWindow) : nullptr;
    if (owned != nullptr)
        owned->setTransientParent(owner);
    sideWindow->show();
    if (owned != nullptr)
        owned->setTransientParent(nullptr);
    sideWindow->raise();
    sideWindow->activateWindow();
}

QWidget* HandedOverTo(const QWidget* mainWindow) {
    if (mainWindow == nullptr || mainWindow->isEnabled())
        return nullptr;
    const ActivationRelay* relay = RelayOf(mainWindow);
    if (relay == nullptr || relay->sideWindow == nullptr || !relay->sideWindow->isVisible())
        return nullptr;
    return relay->sideWindow;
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
