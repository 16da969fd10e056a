/*
 * Draws a caption and border inside a window and lets a drag on the caption move it. An event
 * filter on the window drives this: a paint event draws the frame, a change of title or activation
 * schedules a repaint of the caption, and a left press on it starts the move. Painting, repainting
 * and the hit test share CaptionRect(), which uses the same two constants as the margins that make
 * room for the frame.
 */
#include "platform/qt/OwnFrame.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int kBorderWidth = 3;
constexpr int kCaptionHeight = 18;

} // namespace

bool DrawsOwnFrame() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QMargins OwnFrameMargins() {
    // With the own frame: 3 left, right and bottom, 3 + 18 = 21 at the top.
    return DrawsOwnFrame()
               ? QMargins(kBorderWidth, kBorderWidth + kCaptionHeight, kBorderWidth, kBorderWidth)
               : QMargins();
}

OwnFrame::OwnFrame(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

bool OwnFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        Paint(); // before the window's own painting, which leaves this area alone
        return false;
    case QEvent::MouseButtonPress:
        return StartMove(static_cast<QMouseEvent*>(event));
    case QEvent::ActivationChange:
    case QEvent::WindowTitleChange:
        window_->update(CaptionRect().marginsAdded(QMargins(1, 1, 1, 1)));
        return false;
    default:
        return false;
    }
}

void OwnFrame::MakeRoomForFrame() {
    const QMargins frame = OwnFrameMargins();
    window_->setContentsMargins(frame);
    const QLayout* layout = window_->layout();
    for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Widgets the layout holds directly follow the margins already and would shift twice;
        // child windows are not placed within the client area.
        if (child->isWindow() || (layout != nullptr && layout->indexOf(child) >= 0))
            continue;
        child->move(child->pos() + QPoint(frame.left(), frame.top()));
    }
}

QRect OwnFrame::CaptionRect() const {
    // A window 200 wide has a caption 194 wide, in rows 3 to 20; the client area starts at row 21.
    return QRect(kBorderWidth, kBorderWidth, window_->width() - 2 * kBorderWidth, kCaptionHeight);
}

void OwnFrame::Paint() {
    // Local, so that it ends before the window's own painting opens a painter on the same widget.
    QPainter painter(window_);
    const QPalette& palette = window_->palette();
    const QRect outer = window_->rect();
    painter.setPen(palette.color(QPalette::Shadow));
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's size, hence the
    // -1.
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    painter.setPen(palette.color(QPalette::Light));
    painter.drawRect(outer.adjusted(1, 1, -2, -2));

    const bool active = window_->isActiveWindow();
    const QRect caption = CaptionRect();
    painter.fillRect(caption, active ? palette.color(QPalette::Active, QPalette::Highlight)
                                     : palette.color(QPalette::Dark));
    QFont font = window_->font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(active ? palette.color(QPalette::Active, QPalette::HighlightedText)
                          : palette.color(QPalette::Light));
    const QRect text = caption.adjusted(4, 0, -4, 0);
    // Measured through the painter, so the bold font set above decides where the title is cut.
    painter.drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(window_->windowTitle(), Qt::ElideRight, text.width()));
}

bool OwnFrame::StartMove(const QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !CaptionRect().contains(event->position().toPoint()))
        return false;
    if (QWindow* handle = window_->windowHandle())
        handle->startSystemMove();
    // The press is consumed even if no move could start.
    return true;
}
