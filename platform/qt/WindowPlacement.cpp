/*
 * Centres a window over an area, shifted to stay on its screen where it fits, and has the window's
 * position confirmed at its first paint. CentreOver takes the limits from ScreenRect and applies
 * them to each axis separately. The confirmation runs later, from an event filter that belongs to
 * the window and removes itself after one paint.
 */
#include "platform/qt/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

int KeptWithin(int start, int length, int areaStart, int areaLength) {
    // A window that cannot fit keeps its start, and std::clamp never gets an upper bound below its
    // lower one. In an area from 0 to 1000, start 900 with length 300 becomes 700.
    if (length >= areaLength)
        return start;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

// Waits for the first paint of its window, then asks once, and goes away.
class FirstPaintPosition : public QObject {
public:
    explicit FirstPaintPosition(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::Paint)
            return false;
        window_->removeEventFilter(this);
        QWindow* handle = window_->windowHandle();
        const QPoint placed = window_->geometry().topLeft();
        if (handle != nullptr && handle->geometry().topLeft() != placed)
            handle->setPosition(placed);
        // Deferred, since the object is still running its own filter.
        deleteLater();
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

QRect ScreenRect(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}

void CentreOver(QWidget* window, const QRect& area) {
    QRect placed = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), area);
    const QRect screen = ScreenRect(window);
    if (!screen.isEmpty()) {
        placed.moveLeft(KeptWithin(placed.left(), placed.width(), screen.left(), screen.width()));
        placed.moveTop(KeptWithin(placed.top(), placed.height(), screen.top(), screen.height()));
    }
    window->setGeometry(placed);
}

void ConfirmPositionWhenFirstPainted(QWidget* window) {
    new FirstPaintPosition(window);
}
