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
    void Play(std::initializer_list<int> players) {
        SeatPlayers(players);
        Enter({"40000", "30000", "20000", "10000"});
        Calculate();
        boxes->ClearShown();
    }

    // 本日履歴(&U) from the main window.
    GameGridWindow* Open() {
        // The user works in the main window (where a hidden grid leaves no
        // window active).
        QApplication::setActiveWindow(mainWindow.get());
        if (!WaitActive(mainWindow.get()))
            qFatal("the main window is not active");
        PointEdit(1)->setFocus();
        QTest::keyClick(PointEdit(1), Qt::Key_U, Qt::ControlModifier);
        GameGridWindow* window = FindWindow<GameGridWindow>();
        if (window == nullptr || !WaitActive(window))
            qFatal("the grid did not open");
        return window;
    }

    static QTreeWidget* Grid(GameGridWindow* window) {
        return Child<QTreeWidget>(window, "gameGrid");
    }

    static QStringList Header(GameGridWindow* window) { return HeaderOf(Grid(window)); }
    static QList<QStringList> Rows(GameGridWindow* window) { return RowsOf(Grid(window)); }

private slots:
    void init() { SetUpFixture(); }
    void cleanup() { TearDownFixture(); }

    // Made on its first opening after five games, the grid shows all five.
    void theGridShowsEveryGameOfTheEveningWhenFirstOpened() {
        Start(kPlayerDate);
        Play({1, 2, 3, 4});
        Play({1, 2, 3, 5});
        Play({4, 3, 2, 1});
        Play({6, 1, 7, 2});
        Play({1, 2, 3, 4});
        QVERIFY(FindWindow<GameGridWindow>() == nullptr);

        GameGridWindow* window = Open();
        // A player gets a column when first seated; who sat out has an empty
        // cell; "AB" and "X,Y" are columns of their own.
        QCOMPARE(Header(window), (QStringList{"半荘回数", "A", "B", "C", "D", "E", "AB", "X,Y"}));
        QCOMPARE(Rows(window),
                 (QList<QStringList>{{"1", "¥4000", "¥500", "¥-1500", "¥-3000", "", "", ""},
                                     {"2", "¥4000", "¥500", "¥-1500", "", "¥-3000", "", ""},
                                     {"3", "¥-3000", "¥-1500", "¥500", "¥4000", "", "", ""},
                                     {"4", "¥500", "¥-3000", "", "", "", "¥4000", "¥-1500"},
                                     {"5", "¥4000", "¥500", "¥-1500", "¥-3000", "", "", ""}}));
        QHeaderView* header = Grid(window)->header();
        for (int column = 0; column < header->count(); ++column)
            QCOMPARE(header->sectionSize(column), 65);
        window->hide();
    }

    // Open or hidden, the grid follows the games; a column stays when its
    // only row is taken back.
    void theGridFollowsTheGames() {
        Start(kPlayerDate);
        Play({1, 2, 3, 4});
        GameGridWindow* window = Open();
        Play({1, 2, 3, 5});
        QCOMPARE(Rows(window).size(), 2);
        window->hide();

        boxes->Queue(BoxAnswer::Yes);
        QTest::mouseClick(InMain<QPushButton>("takeBackButton"), Qt::LeftButton);
        boxes->ClearShown();
        QCOMPARE(Header(window), (QStringList{"半荘回数", "A", "B", "C", "D", "E"}));
        QCOMPARE(Rows(window),
                 (QList<QStringList>{{"1", "¥4000", "¥500", "¥-1500", "¥-3000", ""}}));
        Play({1, 2, 3, 4});
        QCOMPARE(Rows(window).size(), 2);
        QCOMPARE(Rows(window)[1][0], QString("2"));
    }

    void columnsAreAtLeast65PixelsWideAndHeaderClicksDoNothing() {
        Start(kPlayerDate);
        Play({4, 3, 2, 1});
        Play({1, 2, 3, 4});
        GameGridWindow* window = Open();
        QHeaderView* header = Grid(window)->header();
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
        Play({1, 2, 3, 4});
        QCOMPARE(header->sectionSize(2), 105);

        // A click on a caption sorts nothing.
        Open();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(1) + 20, 5});
        QCOMPARE(Rows(window)[0][0], QString("1"));
        QCOMPARE(Rows(window)[1][0], QString("2"));
        window->hide();
    }

    void theGridOpensBesideTheMainWindowAndReturnsToIt() {
        Start(kPlayerDate);
        GameGridWindow* window = Open();
        QCOMPARE(window->windowTitle(), QString("本日分履歴"));
        QVERIFY(!window->isModal());
        QVERIFY(MainWindowTakesInput());
        auto* close = Child<QPushButton>(window, "closeButton");
        QCOMPARE(QApplication::focusWidget(), close);
        QCOMPARE(window->size(), QSize(475, 216));
        QCOMPARE(Grid(window)->geometry(), QRect(8, 8, 457, 169));
        QCOMPARE(close->geometry(), QRect(200, 184, 65, 25));
        QCOMPARE(close->text(), QString("閉じる"));
        Grid(window)->setFocus();
        QTest::keyClick(Grid(window), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), close);

        // Another side window is modal; closed, it leaves the grid open
        // beside the main window, which takes input again.
        Action("todaySubtotalAction")->trigger();
        ExpectModal(FindWindow<ReportWindow>("todayReport"));
        QTest::mouseClick(
            Child<QPushButton>(FindWindow<ReportWindow>("todayReport"), "closeButton"),
            Qt::LeftButton);
        QVERIFY(window->isVisible());
        QVERIFY(MainWindowTakesInput());
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QVERIFY(WaitActive(mainWindow.get()));
    }
};

QTEST_MAIN(GameGridWindowTest)
#include "GameGridWindowTest.moc"
