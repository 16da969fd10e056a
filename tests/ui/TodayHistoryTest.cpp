/*
 * Plays whole games through the main window and checks the grid that lists the day's games, one
 * row per game and one column per player. Each test begins with Start() on the same seven names,
 * and most then call Play() to seat players, enter fixed scores and calculate. Header() and Rows()
 * are then compared with literal tables, so both the column order and the empty cells count. The
 * later tests use real mouse and key events for column widths, sorting, focus and the way the grid
 * and the main window share activation.
 */
#include "MainWindowFixture.h"

#include "ui/ShowToday.h"

#include <QAction>
#include <QPushButton>

namespace {

// Entries of the name boxes: 1 A, 2 B, 3 C, 4 D, 5 E, 6 AB, 7 "X,Y".
const std::string kPlayerDate =
    "[Rule]\r\nRate=10\r\nHp=100\r\nUma=1\r\nOka=300\r\nFirst=1\r\n\r\n"
    "[Participant]\r\nA=0\r\nB=0\r\nC=0\r\nD=0\r\nE=0\r\nAB=0\r\nX,Y=0\r\n\r\n";

} // namespace

class TodayHistoryTest : public MainWindowFixture {
    Q_OBJECT

private:
    // Seats 1 to 4 finish first to fourth: ¥4000, ¥500, ¥-1500, ¥-3000.
    void Play(std::initializer_list<int> players) {
        // The scores belong to the seats and the numbers choose who sits there, so {4, 3, 2, 1}
        // gives D the ¥4000 and A the ¥-3000.
        SeatPlayers(players);
        Enter({"40000", "30000", "20000", "10000"});
        Calculate();
        boxes->ClearShown();
    }

private slots:
    // Qt Test calls init() before and cleanup() after each test function, so no games carry over
    // from one test to the next.
    void init() { SetUpFixture(); }
    void cleanup() { TearDownFixture(); }

    void eachAmountGoesUnderItsPlayersColumn() {
        Start(kPlayerDate);
        Play({1, 2, 3, 4});
        QCOMPARE(Header(), (QStringList{"半荘回数", "A", "B", "C", "D"}));
        QCOMPARE(Rows(), (QList<QStringList>{{"1", "¥4000", "¥500", "¥-1500", "¥-3000"}}));

        // A new player gets a column; who did not play has an empty cell.
        Play({1, 2, 3, 5});
        // E takes the fourth seat in place of D, so the new column goes to the right and the row
        // already there gains an empty cell.
        QCOMPARE(Header(), (QStringList{"半荘回数", "A", "B", "C", "D", "E"}));
        QCOMPARE(Rows(), (QList<QStringList>{{"1", "¥4000", "¥500", "¥-1500", "¥-3000", ""},
                                             {"2", "¥4000", "¥500", "¥-1500", "", "¥-3000"}}));

        // Other seats, same players: no column, cells by player.
        Play({4, 3, 2, 1});
        // Six is the game number column plus the five players seen so far.
        QCOMPARE(Header().size(), 6);
        QCOMPARE(Rows()[2], (QStringList{"3", "¥-3000", "¥-1500", "¥500", "¥4000", ""}));

        // A name inside another one, seated after it, and a name holding ",".
        Play({6, 1, 7, 2});
        // The seats are AB, A, "X,Y", B. Matching by part of a name would confuse A with AB, and
        // splitting at commas would turn "X,Y" into two columns.
        QCOMPARE(Header(), (QStringList{"半荘回数", "A", "B", "C", "D", "E", "AB", "X,Y"}));
        QCOMPARE(Rows()[3], (QStringList{"4", "¥500", "¥-3000", "", "", "", "¥4000", "¥-1500"}));
        QCOMPARE(frm()->HistoryNames,
                 (std::vector<std::string>{"A", "B", "C", "D", "E", "AB", "X,Y"}));
        // Counts the player columns only; the header has eight captions because of the game number
        // column.
        QCOMPARE(frm()->HistoryColumnCount, 7);
        QCOMPARE(Rows().size(), frm()->GameCount);
    }

    void aColumnStaysWhenItsOnlyRowIsTakenBack() {
        Start(kPlayerDate);
        Play({1, 2, 3, 4});
        Play({1, 2, 3, 5});
        // The answer must be queued first, because the click is handled completely before
        // mouseClick() returns.
        boxes->Queue(BoxAnswer::Yes);
        QTest::mouseClick(frm()->btnDelete, Qt::LeftButton);
        boxes->ClearShown();
        QCOMPARE(Header(), (QStringList{"半荘回数", "A", "B", "C", "D", "E"}));
        // Game 2 was the only one with E, yet the remaining row still has six cells, the last one
        // empty.
        QCOMPARE(Rows(), (QList<QStringList>{{"1", "¥4000", "¥500", "¥-1500", "¥-3000", ""}}));
    }

    void columnsAreAtLeast65PixelsWideAndHeaderClicksDoNothing() {
        Start(kPlayerDate);
        Play({4, 3, 2, 1});
        Play({1, 2, 3, 4});
        QHeaderView* header = grid()->lvwHist->header();
        for (int column = 0; column < header->count(); ++column)
            QCOMPARE(header->sectionSize(column), 65);

        grid()->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid()));
        const auto dragDivider = [&](int column, int by) {
            // The last pixel of a 65 pixel column, where the header takes hold of the divider.
            // This holds only while the column still has its first width, so each column is
            // dragged once.
            const int divider = header->sectionViewportPosition(column) + 65 - 1;
            QTest::mousePress(header->viewport(), Qt::LeftButton, {}, {divider, 5});
            QTest::mouseMove(header->viewport(), {divider + by, 5});
            QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, {divider + by, 5});
        };
        // 65 - 30 would be 35, below the minimum, so the width stays at 65.
        dragDivider(1, -30);
        QCOMPARE(header->sectionSize(1), 65);
        dragDivider(2, 40);
        QCOMPARE(header->sectionSize(2), 105);

        // A click on a caption sorts nothing.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(1) + 20, 5});
        QCOMPARE(Rows()[0][0], QString("1"));
        QCOMPARE(Rows()[1][0], QString("2"));
        grid()->hide();
    }

    void theGridOpensBesideTheMainWindowAndReturnsToIt() {
        Start(kPlayerDate);
        QCOMPARE(grid()->windowTitle(), QString("本日分履歴"));
        QVERIFY(!grid()->isVisible());

        frm()->PointEdits[1]->setFocus();
        QTest::keyClick(frm()->PointEdits[1], Qt::Key_U, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowActive(grid()));
        // The grid leaves the main window usable while it is open, unlike the window opened by N6
        // below.
        QVERIFY(frm()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), grid()->btnClose);
        QCOMPARE(grid()->size(), QSize(475, 216));
        QCOMPARE(grid()->lvwHist->geometry(), QRect(8, 8, 457, 169));
        QCOMPARE(grid()->btnClose->geometry(), QRect(200, 184, 65, 25));
        QCOMPARE(grid()->btnClose->text(), QString("閉じる"));
        grid()->lvwHist->setFocus();
        QTest::keyClick(grid()->lvwHist, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid()->btnClose);

        // Another side window disables the main window; closing the grid
        // enables it all the same.
        frm()->N6->trigger();
        QVERIFY(!frm()->isEnabled());
        QTest::mouseClick(grid()->btnClose, Qt::LeftButton);
        QVERIFY(!grid()->isVisible());
        QVERIFY(frm()->isEnabled());
        QVERIFY(QTest::qWaitForWindowActive(frm()));
        windows->forms.frmToday->hide();
    }
};

// The class is declared in a .cpp file, so the moc output has to be included here for its Q_OBJECT
// code to be built.
QTEST_MAIN(TodayHistoryTest)
#include "TodayHistoryTest.moc"
