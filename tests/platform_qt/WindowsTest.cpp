#include "platform/qt/DropDownList.h"
#include "platform/qt/FixedWindow.h"
#include "platform/qt/ProgramDesktop.h"
#include "platform/qt/ProgramStyle.h"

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

class WindowsTest : public QObject {
    Q_OBJECT

private slots:
    // The frame is the window manager's: a title and a close box, which run
    // the window's own close command; nothing to minimise or maximise.
    void fixedWindowHasItsTitleAndCloseBoxAndTheWindowFont() {
        QWidget window;
        setUpFixedWindow(&window, "本日分", QSize(233, 313));
        QVERIFY(window.isWindow());
        QCOMPARE(window.windowTitle(), QString("本日分"));
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(window.minimumSize(), QSize(233, 313));
        QCOMPARE(window.maximumSize(), QSize(233, 313));

        QCOMPARE(window.font().family(), windowFontFamily());
        QCOMPARE(window.font().pixelSize(), 12);
        // "ＭＳ Ｐゴシック" is not installed here: the window asks for an IPA
        // Gothic by its own name, and gets it.
        QVERIFY2(windowFontFamily().startsWith("IPA"), qPrintable(windowFontFamily()));
        QCOMPARE(QFontInfo(window.font()).family(), windowFontFamily());
    }

    // Menus and boxes, which have no font of their own, draw in the windows'
    // family too: no second Japanese typeface beside it.
    void theWindowFontIsTheProgramsFont() {
        const QFont before = QApplication::font();
        useWindowFontThroughout();
        QMenu menu;
        QMessageBox box;
        for (const QWidget* widget : {static_cast<QWidget*>(&menu), static_cast<QWidget*>(&box)}) {
            QCOMPARE(widget->font().family(), windowFontFamily());
            QCOMPARE(QFontInfo(widget->font()).family(), QFontInfo(windowFont()).family());
        }
        QApplication::setFont(before);
    }

    // 21 entries, like the shugi boxes: a list below the box, rows of the
    // font's height, ten of them and a scroll bar.
    void aDropDownListOpensBelowItsBox() {
        QWidget window;
        setUpFixedWindow(&window, "点数変換", QSize(300, 300));
        auto* box = new QComboBox(&window);
        box->setGeometry(20, 40, 81, 20);
        for (int entry = 0; entry <= 20; ++entry)
            box->addItem(QString::number(entry));
        box->setCurrentIndex(5);
        openListBelow(box);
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
        useProgramStyle();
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

    // Qt's own texts speak Japanese, and every window carries the program's
    // icon, drawn from its SVG at the sizes a task switcher asks for.
    void theProgramsIconAndQtsJapaneseTexts() {
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Look in:"));
        useProgramDesktop(":/jansettle.svg");
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("アドレス:"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("キャンセル"));
        QWidget window;
        const QIcon icon = window.windowIcon();
        QVERIFY(!icon.isNull());
        for (const int size : {16, 32, 48}) {
            const QImage drawn = icon.pixmap(size, size).toImage();
            QCOMPARE(drawn.size(), QSize(size, size));
            QVERIFY(drawn.pixelColor(size / 2, size / 2).alpha() > 0);
        }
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
        setUpFixedWindow(&window, "点数変換", QSize(506, 159));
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
