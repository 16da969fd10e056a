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

// The side window a main window last handed over to. While the main window
// is disabled and that window is shown, it takes the input in the main
// window's place: the main window's activation (a click on it, which the
// window manager answers by activating it) goes on to it, as a desktop does
// for a window with an owned dialog, so the keyboard stays where input is
// taken.
class HandOver : public QObject {
    Q_OBJECT

public:
    explicit HandOver(QWidget* mainWindow) : QObject(mainWindow), mainWindow_(mainWindow) {
        mainWindow->installEventFilter(this);
    }

    QPointer<QWidget> sideWindow;

    QWidget* TakingInput() const {
        if (mainWindow_->isEnabled() || sideWindow == nullptr || !sideWindow->isVisible())
            return nullptr;
        return sideWindow;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == mainWindow_ && event->type() == QEvent::WindowActivate) {
            if (QWidget* taking = TakingInput())
                taking->activateWindow();
        }
        return false;
    }

private:
    QWidget* mainWindow_;
};

HandOver* HandOverOf(const QWidget* mainWindow) {
    return mainWindow->findChild<HandOver*>(QString(), Qt::FindDirectChildrenOnly);
}

void RememberHandOver(QWidget* mainWindow, QWidget* sideWindow) {
    HandOver* handOver = HandOverOf(mainWindow);
    if (handOver == nullptr)
        handOver = new HandOver(mainWindow);
    handOver->sideWindow = sideWindow;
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
        RememberHandOver(mainWindow->window(), sideWindow);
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
    const HandOver* handOver = mainWindow != nullptr ? HandOverOf(mainWindow) : nullptr;
    return handOver != nullptr ? handOver->TakingInput() : nullptr;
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
