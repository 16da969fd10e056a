#include "platform/qt/FixedWindow.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {

const int kWindowFontPixels = 12;

// X11 window managers draw the frame themselves and some (openbox) add a
// close button, and often minimise and maximise buttons, whatever the window
// asks for. There the window asks for no frame at all and draws its own
// caption and border, which carry no buttons.
bool DrawsOwnFrame() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

constexpr int kBorderWidth = 3;
constexpr int kCaptionHeight = 18;

QMargins OwnFrameMargins() {
    return DrawsOwnFrame()
               ? QMargins(kBorderWidth, kBorderWidth + kCaptionHeight, kBorderWidth, kBorderWidth)
               : QMargins();
}

QSize WindowSize(const QWidget* window, QSize clientSize) {
    const QMargins frame = OwnFrameMargins();
    clientSize += QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const auto* mainWindow = qobject_cast<const QMainWindow*>(window);
    // menuWidget(), unlike menuBar(), does not create a menu bar.
    if (mainWindow != nullptr && mainWindow->menuWidget() != nullptr)
        return clientSize + QSize(0, mainWindow->menuWidget()->sizeHint().height());
    return clientSize;
}

// The caption and border of a window that draws its own frame: the title on
// the caption bar, coloured while the window is active, and a drag on the
// caption moves the window.
class OwnFrame : public QObject {
public:
    explicit OwnFrame(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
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

    // The controls of the client area move below the caption: those of a
    // layout through the window's margins, the others (placed by position)
    // by moving them.
    void MakeRoomForFrame() {
        const QMargins frame = OwnFrameMargins();
        window_->setContentsMargins(frame);
        const QLayout* layout = window_->layout();
        for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() || (layout != nullptr && layout->indexOf(child) >= 0))
                continue;
            child->move(child->pos() + QPoint(frame.left(), frame.top()));
        }
    }

private:
    QRect CaptionRect() const {
        return QRect(kBorderWidth, kBorderWidth, window_->width() - 2 * kBorderWidth,
                     kCaptionHeight);
    }

    void Paint() {
        QPainter painter(window_);
        const QPalette& palette = window_->palette();
        const QRect outer = window_->rect();
        painter.setPen(palette.color(QPalette::Shadow));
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
        painter.drawText(
            text, Qt::AlignLeft | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(window_->windowTitle(), Qt::ElideRight, text.width()));
    }

    bool StartMove(const QMouseEvent* event) {
        if (event->button() != Qt::LeftButton ||
            !CaptionRect().contains(event->position().toPoint()))
            return false;
        if (QWindow* handle = window_->windowHandle())
            handle->startSystemMove();
        return true;
    }

    QWidget* window_;
};

// Sizes and centres the window on its first show, then goes away.
class FirstShow : public QObject {
public:
    FirstShow(QWidget* window, QSize clientSize, OwnFrame* frame)
        : QObject(window), clientSize_(clientSize), frame_(frame) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched != parent())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (frame_ != nullptr)
            frame_->MakeRoomForFrame();
        window->setFixedSize(WindowSize(window, clientSize_));
        Centre(window);
        deleteLater();
        window->removeEventFilter(this);
        return false;
    }

private:
    // The show event comes before the window is mapped, so it appears in place.
    static void Centre(QWidget* window) {
        const QScreen* screen = window->screen();
        if (screen == nullptr)
            screen = QGuiApplication::primaryScreen();
        if (screen == nullptr)
            return;
        const QRect frame = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                window->frameGeometry().size(), screen->geometry());
        window->move(frame.topLeft());
    }

    QSize clientSize_;
    OwnFrame* frame_;
};

} // namespace

QString WindowFontFamily() {
    return QStringLiteral("ＭＳ Ｐゴシック");
}

void SetUpFixedWindow(QWidget* window, const QString& caption, QSize clientSize) {
    InstallJapaneseFontSubstitution();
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

    QFont font(WindowFontFamily());
    font.setPixelSize(kWindowFontPixels);
    window->setFont(font);

    window->setFixedSize(WindowSize(window, clientSize));
    new FirstShow(window, clientSize, frame);
}

void InstallJapaneseFontSubstitution() {
    const QStringList gothic = {
        QStringLiteral("IPAPGothic"),       QStringLiteral("IPAGothic"),
        QStringLiteral("VL PGothic"),       QStringLiteral("TakaoPGothic"),
        QStringLiteral("Noto Sans CJK JP"),
    };
    for (const QString& family : {WindowFontFamily(), QStringLiteral("MS PGothic")}) {
        const QStringList present = QFont::substitutes(family);
        QStringList missing;
        for (const QString& substitute : gothic) {
            if (!present.contains(substitute, Qt::CaseInsensitive))
                missing << substitute;
        }
        if (!missing.isEmpty())
            QFont::insertSubstitutions(family, missing);
    }
}
