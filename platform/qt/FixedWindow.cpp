#include "platform/qt/FixedWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

QSize windowSize(const QWidget* window, QSize clientSize) {
    const auto* mainWindow = qobject_cast<const QMainWindow*>(window);
    // menuWidget(), unlike menuBar(), does not create a menu bar.
    if (mainWindow != nullptr && mainWindow->menuWidget() != nullptr)
        return clientSize + QSize(0, mainWindow->menuWidget()->sizeHint().height());
    return clientSize;
}

// Wayland: xdg-shell requires a maximised window to take the size the
// compositor gives, and Qt 6.4 asks to maximise a window of fixed size all
// the same (from the button of the title bar it draws, or the program); the
// compositor then ends the program with a protocol error. There a window's
// size is its minimum only, so that a maximised window can take the given
// size (its controls stay where they are, at its top left).
bool sizeIsMinimumOnly() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void setSize(QWidget* window, QSize size) {
    if (!sizeIsMinimumOnly()) {
        window->setFixedSize(size);
        return;
    }
    window->setMinimumSize(size);
    window->resize(size);
}

// Sizes the window again on its first show, counting the menu bar as built
// by then, then goes away. The show event comes before the window is mapped.
class FirstShow : public QObject {
public:
    FirstShow(QWidget* window, QSize clientSize) : QObject(window), clientSize_(clientSize) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched != parent())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        setSize(window, windowSize(window, clientSize_));
        // A window without an owner asks to stand centred on its screen
        // (dialogs are centred over their owner by Qt). X11 managers may
        // follow the request; under Wayland the compositor places windows.
        if (window->parentWidget() == nullptr && window->screen() != nullptr)
            window->move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                             window->screen()->availableGeometry())
                             .topLeft());
        deleteLater();
        window->removeEventFilter(this);
        return false;
    }

private:
    QSize clientSize_;
};

} // namespace

void setUpFixedWindow(QWidget* window, const QString& caption, QSize clientSize) {
    window->setWindowTitle(caption);
    const Qt::WindowType type = window->windowType() == Qt::Dialog ? Qt::Dialog : Qt::Window;
    window->setWindowFlags(type | kFixedWindowFlags);
    window->setFont(windowFont());
    setSize(window, windowSize(window, clientSize));
    new FirstShow(window, clientSize);
}

void keepFixedSizeAsMinimumOnWayland(QWidget* window) {
    if (sizeIsMinimumOnly())
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}
