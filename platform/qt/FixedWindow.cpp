#include "platform/qt/FixedWindow.h"

#include "platform/qt/OwnFrame.h"
#include "platform/qt/WindowPlacement.h"

#include <QEvent>
#include <QMainWindow>
#include <QWidget>

namespace {

QSize WindowSize(const QWidget* window, QSize clientSize) {
    const QMargins frame = OwnFrameMargins();
    clientSize += QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const auto* mainWindow = qobject_cast<const QMainWindow*>(window);
    // menuWidget(), unlike menuBar(), does not create a menu bar.
    if (mainWindow != nullptr && mainWindow->menuWidget() != nullptr)
        return clientSize + QSize(0, mainWindow->menuWidget()->sizeHint().height());
    return clientSize;
}

// Sizes and centres the window on its first show, then goes away.
class FirstShow : public QObject {
public:
    FirstShow(QWidget* window, QSize clientSize, OwnFrame* frame)
        : QObject(window), clientSize_(clientSize), frame_(frame) {
        window->installEventFilter(this);
    }

    // The show event comes before the window is mapped, so it appears in place.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched != parent())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (frame_ != nullptr)
            frame_->MakeRoomForFrame();
        window->setFixedSize(WindowSize(window, clientSize_));
        CentreOver(window, ScreenRect(window));
        ConfirmPositionWhenFirstPainted(window);
        deleteLater();
        window->removeEventFilter(this);
        return false;
    }

private:
    QSize clientSize_;
    OwnFrame* frame_;
};

} // namespace

void SetUpFixedWindow(QWidget* window, const QString& caption, QSize clientSize) {
    window->setWindowTitle(caption);

    const Qt::WindowType type = window->windowType() == Qt::Dialog ? Qt::Dialog : Qt::Window;
    // Only a title: no system menu and no minimise, maximise or close box.
    // The last flag gives the thin fixed border on Windows.
    Qt::WindowFlags flags =
        type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    OwnFrame* frame = nullptr;
    if (DrawsOwnFrame()) {
        flags |= Qt::FramelessWindowHint;
        frame = new OwnFrame(window);
    }
    window->setWindowFlags(flags);
    window->setFont(WindowFont());

    window->setFixedSize(WindowSize(window, clientSize));
    new FirstShow(window, clientSize, frame);
}
