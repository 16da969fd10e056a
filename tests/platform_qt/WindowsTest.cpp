#include "platform/qt/DropDownList.h"
#include "platform/qt/FixedWindow.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/SideWindow.h"
#include "platform/qt/WindowHandOver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// A side window whose close command returns to the main window.
class Side : public SideWindow {
public:
    explicit Side(QWidget* mainWindow) : mainWindow_(mainWindow) {}
    int closeCommands = 0;

protected:
    void CloseCommand() override {
        ++closeCommands;
        ReturnToMainWindow(mainWindow_, this);
    }

private:
    QWidget* mainWindow_;
};

} // namespace

class WindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> main;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    std::unique_ptr<Side> side;

    // The main window hands over to the side window.
    [[nodiscard]] bool Open() {
        DisableMainWindow(main.get());
        ShowSideWindow(side.get());
        return QTest::qWaitForWindowActive(side.get());
    }

private slots:
    void init() {
        main = std::make_unique<QWidget>();
        main->setWindowTitle("main");
        first = new QLineEdit(main.get());
        second = new QLineEdit(main.get());
        second->move(0, 40);
        side = std::make_unique<Side>(main.get());
        side->setWindowTitle("side");
        main->show();
        QApplication::setActiveWindow(main.get());
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }

    void cleanup() {
        side.reset();
        main.reset();
    }

    void handOverAndBack() {
        second->setFocus();
        QVERIFY(Open());
        QVERIFY(!main->isEnabled());
        QVERIFY(side->isVisible());
        QVERIFY(side->isWindow());

        ReturnToMainWindow(main.get(), side.get());
        QVERIFY(!side->isVisible());
        QVERIFY(main->isEnabled());
        QVERIFY(main->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        // Disabling the window cleared its focus; the hand-over brings it back.
        QCOMPARE(QApplication::focusWidget(), second);
    }

    void aCloseFromOutsideRunsTheCloseCommand_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("closeCommands");
        QTest::addColumn<bool>("mainEnabled");
        QTest::addRow("window manager") << "window manager" << 1 << true;
        QTest::addRow("close() by the program") << "close()" << 0 << false;
        QTest::addRow("QWindow::close(), as when quitting") << "QWindow::close()" << 0 << false;
        QTest::addRow("hide() by the program") << "hide()" << 0 << false;
    }

    void aCloseFromOutsideRunsTheCloseCommand() {
        QFETCH(QString, how);
        QFETCH(int, closeCommands);
        QFETCH(bool, mainEnabled);
        QVERIFY(Open());

        if (how == "window manager") {
            // A close event sent to the native window is delivered as one
            // from the window system: spontaneous.
            QCloseEvent close;
            QCoreApplication::sendEvent(side->windowHandle(), &close);
        } else if (how == "close()") {
            QVERIFY(side->close());
        } else if (how == "QWindow::close()") {
            QVERIFY(side->windowHandle()->close());
        } else {
            side->hide();
        }

        QCOMPARE(side->closeCommands, closeCommands);
        QVERIFY(!side->isVisible());
        QCOMPARE(main->isEnabled(), mainEnabled);
    }

    void aSideWindowOwnedByTheMainWindowTakesItsActivation() {
        DisableMainWindow(main.get());
        ShowSideWindow(side.get(), main.get());
        QVERIFY(QTest::qWaitForWindowActive(side.get()));
        // Of the kind X11 lets name an owner.
        QCOMPARE(side->windowType(), Qt::Dialog);

        // A click on the disabled main window, which the window manager
        // answers by activating it; the side window takes the activation over.
        QSignalSpy focusChanges(qApp, &QGuiApplication::focusWindowChanged);
        main->activateWindow();
        QTRY_VERIFY(!focusChanges.isEmpty());
        QTRY_COMPARE(QApplication::activeWindow(), side.get());

        // Once handed back, the main window keeps it.
        ReturnToMainWindow(main.get(), side.get());
        main->activateWindow();
        QTest::qWait(20);
        QCOMPARE(QApplication::activeWindow(), main.get());
        QVERIFY(!side->isVisible());
    }

    void aHiddenSideWindowClosesQuietly() {
        QVERIFY(Open());
        side->hide();
        QCloseEvent close;
        QCoreApplication::sendEvent(side->windowHandle(), &close);
        QVERIFY(close.isAccepted());
        QCOMPARE(side->closeCommands, 0);
    }

    void fixedWindowHasOnlyItsTitleAndTheWindowFont() {
        QWidget window;
        SetUpFixedWindow(&window, "本日分", QSize(233, 313));
        QVERIFY(window.isWindow());
        QCOMPARE(window.windowTitle(), QString("本日分"));
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                      Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
            QVERIFY(!flags.testFlag(button));
        QCOMPARE(window.minimumSize(), QSize(233, 313));
        QCOMPARE(window.maximumSize(), QSize(233, 313));

        QCOMPARE(window.font().family(), WindowFontFamily());
        QCOMPARE(window.font().pixelSize(), 12);
        // "ＭＳ Ｐゴシック" is not installed here: the window asks for an IPA
        // Gothic by its own name, and gets it.
        QVERIFY2(WindowFontFamily().startsWith("IPA"), qPrintable(WindowFontFamily()));
        QCOMPARE(QFontInfo(window.font()).family(), WindowFontFamily());
    }

    // Menus and boxes, which have no font of their own, draw in the windows'
    // family too: no second Japanese typeface beside it.
    void theWindowFontIsTheProgramsFont() {
        const QFont before = QApplication::font();
        UseWindowFontThroughout();
        QMenu menu;
        QMessageBox box;
        for (const QWidget* widget : {static_cast<QWidget*>(&menu), static_cast<QWidget*>(&box)}) {
            QCOMPARE(widget->font().family(), WindowFontFamily());
            QCOMPARE(QFontInfo(widget->font()).family(), QFontInfo(WindowFont()).family());
        }
        QApplication::setFont(before);
    }

    // 21 entries, like the shugi boxes: a list below the box, rows of the
    // font's height, ten of them and a scroll bar.
    void aDropDownListOpensBelowItsBox() {
        QWidget window;
        SetUpFixedWindow(&window, "点数変換", QSize(300, 300));
        auto* box = new QComboBox(&window);
        box->setGeometry(20, 40, 81, 20);
        for (int entry = 0; entry <= 20; ++entry)
            box->addItem(QString::number(entry));
        box->setCurrentIndex(5);
        OpenListBelow(box);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        box->showPopup();
        const QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        const QRect boxArea(box->mapToGlobal(QPoint(0, 0)), box->size());
        const QRect listArea(list->window()->mapToGlobal(QPoint(0, 0)), list->window()->size());
        QVERIFY2(
            listArea.top() >= boxArea.bottom(),
            qPrintable(
                QString("list at %1, box ends at %2").arg(listArea.top()).arg(boxArea.bottom())));
        const int row = list->visualRect(box->model()->index(0, 0)).height();
        QCOMPARE(row, list->fontMetrics().height());
        QVERIFY(listArea.height() <= 10 * row + 8);
        QVERIFY(list->verticalScrollBar()->isVisible());
        box->hidePopup();
    }

    // The program's style makes a menu bar's overflow arrow only when it is
    // drawn: a menu bar too narrow for its menus still shows the style's arrow.
    void aMenuBarTooNarrowShowsTheStylesOverflowArrow() {
        UseProgramStyle();
        QMainWindow window;
        for (int menu = 1; menu <= 12; ++menu)
            window.menuBar()->addMenu(QString("メニュー%1").arg(menu))->addAction("項目");
        window.setFixedSize(200, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const auto* overflow = window.menuBar()->findChild<QToolButton*>();
        QVERIFY(overflow != nullptr);
        QTRY_VERIFY(overflow->isVisible());
        QVERIFY(!overflow->icon().isNull());
        const auto* programStyle = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(programStyle != nullptr);
        const std::unique_ptr<QStyle> plainStyle(
            QStyleFactory::create(programStyle->baseStyle()->name()));
        QVERIFY(plainStyle != nullptr);
        const QIcon arrow = plainStyle->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QCOMPARE(overflow->icon().availableSizes(), arrow.availableSizes());
        for (const QSize size : {QSize(16, 16), QSize(32, 32)})
            QCOMPARE(overflow->icon().pixmap(size).toImage(), arrow.pixmap(size).toImage());
        const auto drawn = [](const QIcon& icon) {
            QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            icon.paint(&painter, image.rect());
            return image;
        };
        QCOMPARE(drawn(overflow->icon()), drawn(arrow));
    }

    void fixedWindowIsCentredWhenFirstShown() {
        QWidget window;
        SetUpFixedWindow(&window, "総計", QSize(233, 313));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint offCentre =
            window.frameGeometry().center() - window.screen()->geometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2,
                 qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

        // Shown again, it stays where it was put.
        window.move(10, 20);
        window.hide();
        window.show();
        QCOMPARE(window.pos(), QPoint(10, 20));
    }

    void mainWindowClientAreaExcludesTheMenuBar_data() {
        QTest::addColumn<bool>("menuFirst");
        QTest::addRow("menu built before") << true;
        QTest::addRow("menu built after") << false;
    }

    void mainWindowClientAreaExcludesTheMenuBar() {
        QFETCH(bool, menuFirst);
        QMainWindow window;
        auto* client = new QWidget;
        window.setCentralWidget(client);
        const auto buildMenu = [&] {
            window.menuBar()->addMenu("ファイル(&F)")->addAction("終了(&X)");
        };
        if (menuFirst)
            buildMenu();
        SetUpFixedWindow(&window, "点数変換", QSize(506, 159));
        if (!menuFirst)
            buildMenu();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(client->size(), QSize(506, 159));
        QCOMPARE(client->y(), window.menuBar()->height());
    }
};

QTEST_MAIN(WindowsTest)
#include "WindowsTest.moc"
