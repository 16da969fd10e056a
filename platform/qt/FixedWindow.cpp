#include "platform/qt/FixedWindow.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

const int kWindowFontPixels = 12;

QSize WindowSize(const QWidget* window, QSize clientSize) {
    const auto* mainWindow = qobject_cast<const QMainWindow*>(window);
    // menuWidget(), unlike menuBar(), does not create a menu bar.
    if (mainWindow != nullptr && mainWindow->menuWidget() != nullptr)
        return clientSize + QSize(0, mainWindow->menuWidget()->sizeHint().height());
    return clientSize;
}

// Sizes and centres the window on its first show, then goes away.
class FirstShow : public QObject {
public:
    FirstShow(QWidget* window, QSize clientSize) : QObject(window), clientSize_(clientSize) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched != parent())
            return false;
        auto* window = static_cast<QWidget*>(watched);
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
    window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint);

    QFont font(WindowFontFamily());
    font.setPixelSize(kWindowFontPixels);
    window->setFont(font);

    window->setFixedSize(WindowSize(window, clientSize));
    new FirstShow(window, clientSize);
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
