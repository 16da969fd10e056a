#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QEvent;
class QMouseEvent;
class QWidget;

// X11 window managers draw the frame themselves and some (openbox) add a
// close button, and often minimise and maximise buttons, whatever the window
// asks for; on a display without a manager a window has no caption at all.
// There a window asks for no frame and draws its own caption and border,
// which carry no buttons. Elsewhere (Windows, offscreen) the window flags
// alone give a title and a border.
bool DrawsOwnFrame();

// The room the own caption and border take around the client area; none
// where the system draws the frame.
QMargins OwnFrameMargins();

// The caption and border of a window that draws its own frame: the title on
// the caption bar, coloured while the window is active, and a drag on the
// caption moves the window. Made a child of the window, it lives as long as
// the window; the window itself must ask for no frame (FramelessWindowHint).
class OwnFrame : public QObject {
public:
    explicit OwnFrame(QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The controls of the client area move below the caption: those of a
    // layout through the window's margins, the others (placed by position)
    // by moving them. Once, before the window is first shown.
    void MakeRoomForFrame();

private:
    QRect CaptionRect() const;
    void Paint();
    bool StartMove(const QMouseEvent* event);

    QWidget* window_;
};
