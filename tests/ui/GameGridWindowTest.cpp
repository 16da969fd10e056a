#include "ProgramFixture.h"

#include "ui/GameGridWindow.h"
#include "ui/ReportWindow.h"

#include <QAction>
#include <QHeaderView>

namespace {

// Entries of the name boxes: 1 A, 2 B, 3 C, 4 D, 5 E, 6 AB, 7 "X,Y".
const std::string kPlayerDate =
    "[Rule]\r\nRate=10\r\nHp=100\r\nUma=1\r\nOka=300\r\nFirst=1\r\n\r\n"
    "[Participant]\r\nA=0\r\nB=0\r\nC=0\r\nD=0\r\nE=0\r\nAB=0\r\nX,Y=0\r\n\r\n";

} // namespace

class GameGridWindowTest : public ProgramFixture {
    Q_OBJECT

private:
    // Seats 1 to 4 finish first to fourth: ¥4000, ¥500, ¥-1500, ¥-3000.
    void play(std::initializer_list<int> players) {
        seatPlayers(players);
        enter({"40000", "30000", "20000", "10000"});
        calculate();
        boxes_->ClearShown();
    }

    // 本日履歴(&U) from the main window.
    GameGridWindow* open() {
        // The user works in the main window (where a hidden grid leaves no
        // window active).
        QApplication::setActiveWindow(mainWindow_.get());
        if (!waitActive(mainWindow_.get()))
            qFatal("the main window is not active");
        pointEdit(1)->setFocus();
        QTest::keyClick(pointEdit(1), Qt::Key_U, Qt::ControlModifier);
        GameGridWindow* window = findWindow<GameGridWindow>();
        if (window == nullptr || !waitActive(window))
            qFatal("the grid did not open");
        return window;
    }

    static QTreeWidget* grid(GameGridWindow* window) {
        return child<QTreeWidget>(window, "gameGrid");
    }

    static QStringList header(GameGridWindow* window) { return headerOf(grid(window)); }
    static QList<QStringList> rows(GameGridWindow* window) { return rowsOf(grid(window)); }

private slots:
    void init() { setUpFixture(); }
    void cleanup() { tearDownFixture(); }

    // Made on its first opening after five games, the grid shows all five.
    void theGridShowsEveryGameOfTheEveningWhenFirstOpened() {
        start(kPlayerDate);
        play({1, 2, 3, 4});
        play({1, 2, 3, 5});
        play({4, 3, 2, 1});
        play({6, 1, 7, 2});
        play({1, 2, 3, 4});
        QVERIFY(findWindow<GameGridWindow>() == nullptr);

        GameGridWindow* window = open();
        // A player gets a column when first seated; who sat out has an empty
        // cell; "AB" and "X,Y" are columns of their own.
        QCOMPARE(header(window), (QStringList{"半荘回数", "A", "B", "C", "D", "E", "AB", "X,Y"}));
        QCOMPARE(rows(window),
                 (QList<QStringList>{{"1", "¥4000", "¥500", "¥-1500", "¥-3000", "", "", ""},
                                     {"2", "¥4000", "¥500", "¥-1500", "", "¥-3000", "", ""},
                                     {"3", "¥-3000", "¥-1500", "¥500", "¥4000", "", "", ""},
                                     {"4", "¥500", "¥-3000", "", "", "", "¥4000", "¥-1500"},
                                     {"5", "¥4000", "¥500", "¥-1500", "¥-3000", "", "", ""}}));
        QHeaderView* header = grid(window)->header();
        for (int column = 0; column < header->count(); ++column)
            QCOMPARE(header->sectionSize(column), 65);
        window->hide();
    }

    // Open or hidden, the grid follows the games; a column stays when its
    // only row is taken back.
    void theGridFollowsTheGames() {
        start(kPlayerDate);
        play({1, 2, 3, 4});
        GameGridWindow* window = open();
        play({1, 2, 3, 5});
        QCOMPARE(rows(window).size(), 2);
        window->hide();

        boxes_->Queue(BoxAnswer::Yes);
        QTest::mouseClick(inMain<QPushButton>("takeBackButton"), Qt::LeftButton);
        boxes_->ClearShown();
        QCOMPARE(header(window), (QStringList{"半荘回数", "A", "B", "C", "D", "E"}));
        QCOMPARE(rows(window),
                 (QList<QStringList>{{"1", "¥4000", "¥500", "¥-1500", "¥-3000", ""}}));
        play({1, 2, 3, 4});
        QCOMPARE(rows(window).size(), 2);
        QCOMPARE(rows(window)[1][0], QString("2"));
    }

    void columnsAreAtLeast65PixelsWideAndHeaderClicksDoNothing() {
        start(kPlayerDate);
        play({4, 3, 2, 1});
        play({1, 2, 3, 4});
        GameGridWindow* window = open();
        QHeaderView* header = grid(window)->header();
        for (int column = 0; column < header->count(); ++column)
            QCOMPARE(header->sectionSize(column), 65);

        const auto dragDivider = [&](int column, int by) {
            const int divider = header->sectionViewportPosition(column) + 65 - 1;
            QTest::mousePress(header->viewport(), Qt::LeftButton, {}, {divider, 5});
            QTest::mouseMove(header->viewport(), {divider + by, 5});
            QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, {divider + by, 5});
        };
        dragDivider(1, -30);
        QCOMPARE(header->sectionSize(1), 65);
        dragDivider(2, 40);
        QCOMPARE(header->sectionSize(2), 105);
        // A new game keeps the widths the user gave.
        window->hide();
        play({1, 2, 3, 4});
        QCOMPARE(header->sectionSize(2), 105);

        // A click on a caption sorts nothing.
        open();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(1) + 20, 5});
        QCOMPARE(rows(window)[0][0], QString("1"));
        QCOMPARE(rows(window)[1][0], QString("2"));
        window->hide();
    }

    void theGridOpensBesideTheMainWindowAndReturnsToIt() {
        start(kPlayerDate);
        GameGridWindow* window = open();
        QCOMPARE(window->windowTitle(), QString("本日分履歴"));
        QVERIFY(!window->isModal());
        QVERIFY(mainWindowTakesInput());
        auto* close = child<QPushButton>(window, "closeButton");
        QCOMPARE(QApplication::focusWidget(), close);
        QCOMPARE(window->size(), QSize(475, 216));
        QCOMPARE(grid(window)->geometry(), QRect(8, 8, 457, 169));
        QCOMPARE(close->geometry(), QRect(200, 184, 65, 25));
        QCOMPARE(close->text(), QString("閉じる"));
        grid(window)->setFocus();
        QTest::keyClick(grid(window), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), close);

        // Another side window is modal; closed, it leaves the grid open
        // beside the main window, which takes input again.
        action("todaySubtotalAction")->trigger();
        expectModal(findWindow<ReportWindow>("todayReport"));
        QTest::mouseClick(
            child<QPushButton>(findWindow<ReportWindow>("todayReport"), "closeButton"),
            Qt::LeftButton);
        QVERIFY(window->isVisible());
        QVERIFY(mainWindowTakesInput());
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QVERIFY(waitActive(mainWindow_.get()));
    }
};

QTEST_MAIN(GameGridWindowTest)
#include "GameGridWindowTest.moc"
