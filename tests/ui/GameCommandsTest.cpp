// What the main window shows of the game commands: the evening itself is
// tested without windows (tests/evening).
#include "ProgramFixture.h"

#include "ui/GameGridWindow.h"

#include <QAction>

namespace {

// Rate 10, shugi value 100, uma code 1 with oka: uma +300, +50, -50, -100.
const std::string kRules = "[Rule]\r\nRate=10\r\nHp=100\r\nUma=1\r\nOka=300\r\nFirst=1\r\n\r\n";
// Player E takes no seat in these tests; the line is there to show that a booking leaves the
// others' totals alone.
const std::string kPlayerDate =
    kRules + "[Participant]\r\nA=1000\r\nB=0\r\nC=-500\r\nD=0\r\nE=0\r\n\r\n";
// The day totals before the first game: A 1500, B -200, C none, D 300.
const std::string kDay = "[2003/11/08_9:05_Back]\r\nA=1500\r\nB=-200\r\nD=300\r\n\r\n";

// The files after the worked example: A, B, C, D in seats 1 to 4 with 42300,
// 31000, 18200, 8500 points and shugi +2, 0, -1, -1.
const std::string kDayAfterExample =
    "[2003/11/08_9:05_Back]\r\nA=5930\r\nB=400\r\nD=-2950\r\nC=-1780\r\n\r\n";
// The old totals plus the game's amounts: A 1000 + 4430 = 5430, B 0 + 600, C -500 - 1780 = -2280,
// D 0 - 3250. The day file adds the same amounts to its own totals, A 1500 + 4430 = 5930, and C,
// which had no line there, gets one at the end.
const std::string kPlayerDateAfterExample =
    kRules + "[Participant]\r\nA=5430\r\nB=600\r\nC=-2280\r\nD=-3250\r\nE=0\r\n\r\n";

// The ways to give the start command. They must all lead to the same confirmation and the same
// booking, also when the focus is in another window.
enum class Trigger { Button, MenuItem, CtrlS, CtrlSInGrid };

} // namespace

// Lets the test table carry the enum as a column type. It has to stand at global scope, after the
// enum and before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(Trigger)

class GameCommandsTest : public ProgramFixture {
    Q_OBJECT

private:
    // Seats take name box indexes, 1 to 4 for A to D. The second list of enter() is shugi box
    // indexes, not values: 3, 0, 2, 2 selects +2, 0, -1, -1. The amounts fit (points - 30000) / 10
    // + 10 x uma + 100 x shugi: for A 1230 + 3000 + 200 = 4430, for C -1180 - 500 - 100 = -1780.
    void playWorkedExample() {
        seatPlayers({1, 2, 3, 4});
        enter({"42300", "31000", "18200", "8500"}, {3, 0, 2, 2});
        calculate();
        // Drops the boxes seen so far, so that the caller's checks start with none.
        boxes_->ClearShown();
    }

    QPushButton* button(const char* name) const { return inMain<QPushButton>(name); }

    // The grid as its window shows it, opened from the menu and closed again.
    QList<QStringList> gridRows() {
        // Opens the window through its menu item each time, so the rows are what a user would see
        // now. They are read before the window is closed again.
        action("gameGridAction")->trigger();
        GameGridWindow* window = findWindow<GameGridWindow>();
        const QList<QStringList> rows = rowsOf(child<QTreeWidget>(window, "gameGrid"));
        QTest::mouseClick(child<QPushButton>(window, "closeButton"), Qt::LeftButton);
        return rows;
    }

    // The state with exactly the worked example booked, on screen, in the grid and in both files.
    // Tests use it after a step that must not change that game, so a half-done change in one of
    // these places shows up.
    void expectGameOneStands() {
        QCOMPARE(labels("amountLabel"), (QStringList{"¥4430", "¥600", "¥-1780", "¥-3250"}));
        QCOMPARE(labels("totalLabel"), (QStringList{"¥5930", "¥400", "¥-1780", "¥-2950"}));
        QCOMPARE(gridRows(), (QList<QStringList>{{"1", "¥4430", "¥600", "¥-1780", "¥-3250"}}));
        QVERIFY(button("takeBackButton")->isEnabled());
        QCOMPARE(dir_->Read("Day.ini"), kDayAfterExample);
        QCOMPARE(dir_->Read("PlayerDate.ini"), kPlayerDateAfterExample);
    }

private slots:
    void init() { setUpFixture(); }
    void cleanup() { tearDownFixture(); }

    void theWorkedExampleIsShownAndBooked_data() {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<BoxAnswer>("answer");
        QTest::addRow("button, はい") << Trigger::Button << BoxAnswer::Yes;
        // A box closed without an answer is expected to book the game just as はい does; only いいえ
        // stops it.
        QTest::addRow("button, box closed") << Trigger::Button << BoxAnswer::None;
        QTest::addRow("menu item") << Trigger::MenuItem << BoxAnswer::Yes;
        QTest::addRow("Ctrl+S") << Trigger::CtrlS << BoxAnswer::Yes;
        QTest::addRow("Ctrl+S in the grid window") << Trigger::CtrlSInGrid << BoxAnswer::Yes;
    }

    void theWorkedExampleIsShownAndBooked() {
        QFETCH(Trigger, trigger);
        QFETCH(BoxAnswer, answer);
        start(kPlayerDate, kDay);
        seatPlayers({1, 2, 3, 4});
        // C has no line in the day file and is shown with a total of 0.
        QCOMPARE(labels("totalLabel"), (QStringList{"¥1500", "¥-200", "¥0", "¥300"}));
        enter({"42300", "31000", "18200", "8500"}, {3, 0, 2, 2});

        // Queued before the switch because the confirmation comes up while the trigger is being
        // handled.
        boxes_->Queue(answer);
        QTreeWidget* grid = nullptr;
        switch (trigger) {
        case Trigger::Button:
            QTest::mouseClick(button("startButton"), Qt::LeftButton);
            break;
        case Trigger::MenuItem:
            action("startGameAction")->trigger();
            break;
        case Trigger::CtrlS:
            // The shortcut has to work while a text field has the focus, the usual place after
            // typing the last points.
            pointEdit(4)->setFocus();
            QTest::keyClick(pointEdit(4), Qt::Key_S, Qt::ControlModifier);
            break;
        case Trigger::CtrlSInGrid: {
            action("gameGridAction")->trigger();
            GameGridWindow* window = findWindow<GameGridWindow>();
            QVERIFY(waitActive(window));
            auto* close = child<QPushButton>(window, "closeButton");
            // The focus is in the grid window, so the key press shows that Ctrl+S reaches the game
            // command from there and does not press the button or close the window.
            QVERIFY(close->hasFocus());
            QTest::keyClick(close, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(window->isVisible());
            // The open grid follows the game.
            grid = child<QTreeWidget>(window, "gameGrid");
            QCOMPARE(headerOf(grid), (QStringList{"半荘回数", "A", "B", "C", "D"}));
            QCOMPARE(rowsOf(grid),
                     (QList<QStringList>{{"1", "¥4430", "¥600", "¥-1780", "¥-3250"}}));
            // Hidden again so that gridRows() below opens the window afresh, as in the other
            // cases.
            window->hide();
            break;
        }
        }

        expectShown(BoxKind::Confirmation, "計算を開始してもよろしいですか？", BoxButtons::YesNo);
        // Amounts are this game's result, totals include the day so far: for B 600 now and -200 +
        // 600 = 400 for the day.
        QCOMPARE(labels("amountLabel"), (QStringList{"¥4430", "¥600", "¥-1780", "¥-3250"}));
        QCOMPARE(labels("totalLabel"), (QStringList{"¥5930", "¥400", "¥-1780", "¥-2950"}));
        QCOMPARE(dir_->Read("Day.ini"), kDayAfterExample);
        QCOMPARE(dir_->Read("PlayerDate.ini"), kPlayerDateAfterExample);
        QVERIFY(button("takeBackButton")->isEnabled());
        QVERIFY(button("clearButton")->isEnabled());
        QVERIFY(action("clearAction")->isEnabled());
        QVERIFY(action("todaySubtotalAction")->isEnabled());
        // Asks the main window for its own focus widget, not the application, so the check does
        // not depend on which window is active after the grid case.
        QCOMPARE(mainWindow_->focusWidget(), button("startButton"));
        // The entries stay for the next game.
        QCOMPARE(pointEdit(1)->text(), QString("42300"));
        QCOMPARE(gridRows(), (QList<QStringList>{{"1", "¥4430", "¥600", "¥-1780", "¥-3250"}}));
    }

    void answeredNoNothingChanges() {
        start(kPlayerDate, kDay);
        seatPlayers({1, 2, 3, 4});
        enter({"42300", "31000", "18200", "8500"}, {3, 0, 2, 2});
        boxes_->Queue(BoxAnswer::No);
        QTest::mouseClick(button("startButton"), Qt::LeftButton);
        expectShown(BoxKind::Confirmation, "計算を開始してもよろしいですか？", BoxButtons::YesNo);
        // The totals keep showing the day so far while the amounts stay at 0, since no game was
        // worked out.
        QCOMPARE(labels("amountLabel"), (QStringList{"¥0", "¥0", "¥0", "¥0"}));
        QCOMPARE(labels("totalLabel"), (QStringList{"¥1500", "¥-200", "¥0", "¥300"}));
        QVERIFY(!button("takeBackButton")->isEnabled());
        QCOMPARE(dir_->Read("Day.ini"), kDay);
        QCOMPARE(gridRows(), QList<QStringList>());
    }

    void refusalsWarnAndFocusTheirControl_data() {
        QTest::addColumn<bool>("rulesSet");
        QTest::addColumn<QList<int>>("seats");
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QList<int>>("shugi");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus"); // empty: the focus stays where it was
        const QList<int> seated{1, 2, 3, 4};
        const QStringList valid{"42300", "31000", "18200", "8500"};
        const QList<int> noShugi{0, 0, 0, 0};
        // The "x" is no number and would end in the error box if the points were read. The
        // first-start message shows that the rules are checked before them.
        QTest::addRow("rules not set") << false << seated << QStringList{"x", "", "", ""} << noShugi
                                       << "初回起動です。ルールを設定してください。"
                                       << "";
        // Index 0 is the blank entry and -1 no selection; both count as no name. With two seats
        // wrong, the focus goes to the first of them.
        QTest::addRow("seat 1 blank, seat 3 empty") << true << QList<int>{0, 2, -1, 4} << valid
                                                    << noShugi << "すべて名前を選択してください。"
                                                    << "nameBox1";
        QTest::addRow("seat 4 blank") << true << QList<int>{1, 2, 3, 0} << valid << noShugi
                                      << "すべて名前を選択してください。"
                                      << "nameBox4";
        // 30000 + 30000 + 20000 + 19000 = 99000, not the 100000 required. The row also holds a
        // tie, so it shows that the sum is checked before ties.
        QTest::addRow("point sum")
            << true << seated << QStringList{"30000", "30000", "20000", "19000"} << noShugi
            << "合計点が[ 99000 ]点です。正しい値を入力してください。"
            << "pointEdit1";
        // Four times 25000 adds up to 100000, so the tie is what is refused. No single seat is to
        // blame, and the focus stays where it is.
        QTest::addRow("tie") << true << seated << QStringList{"25000", "25000", "25000", "25000"}
                             << noShugi << "同点がある場合は1点ずつ差をつけて入力してください。"
                             << "";
        // One shugi box differs from the rest, so the shugi do not cancel out. The warning goes to
        // seat 1, although seat 4 is the one that was changed.
        QTest::addRow("shugi sum") << true << seated << valid << QList<int>{0, 0, 0, 1}
                                   << "祝儀が正しく入力されていません。"
                                   << "shugiBox1";
    }

    void refusalsWarnAndFocusTheirControl() {
        QFETCH(bool, rulesSet);
        QFETCH(QList<int>, seats);
        QFETCH(QStringList, points);
        QFETCH(QList<int>, shugi);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // This box comes up during the start, so its answer has to be waiting before the program
        // is started.
        if (!rulesSet)
            boxes_->Queue(BoxAnswer::Yes); // the first-start box
        start(rulesSet ? kPlayerDate : "[Participant]\r\nA=0\r\nB=0\r\nC=0\r\nD=0\r\n\r\n");
        boxes_->ClearShown();
        for (int seat = 1; seat <= 4; ++seat) {
            seatPlayer(seat, seats[seat - 1]);
            pointEdit(seat)->setText(points[seat - 1]);
            shugiBox(seat)->setCurrentIndex(shugi[seat - 1]);
        }
        // No row of the table names this control, so finding the focus here afterwards means that
        // the refusal did not move it.
        pointEdit(3)->setFocus();

        boxes_->Queue(BoxAnswer::Ok);
        // Started from the menu action because a click on the button would take the focus away
        // from seat 3 by itself.
        action("startGameAction")->trigger();

        expectShown(BoxKind::Warning, message, BoxButtons::Ok);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus.isEmpty() ? "pointEdit3" : focus);
        QCOMPARE(labels("amountLabel"), (QStringList{"¥0", "¥0", "¥0", "¥0"}));
        QVERIFY(!button("takeBackButton")->isEnabled());
        // No day file was given at the start, and a refused game must not create one.
        QVERIFY(!dir_->Exists("Day.ini"));
    }

    // Seat 1's points were mistyped; the warning leaves them selected, so that
    // the right points typed at once replace them and the game books.
    void typingAfterTheSumWarningReplacesSeatOnesPoints() {
        start(kPlayerDate, kDay);
        seatPlayers({1, 2, 3, 4});
        // One point too many: 42301 + 31000 + 18200 + 8500 = 100001, the sum the warning quotes.
        enter({"42301", "31000", "18200", "8500"}, {3, 0, 2, 2});
        boxes_->Queue(BoxAnswer::Ok);
        QTest::mouseClick(button("startButton"), Qt::LeftButton);
        expectShown(BoxKind::Warning, "合計点が[ 100001 ]点です。正しい値を入力してください。",
                    BoxButtons::Ok);
        QCOMPARE(QApplication::focusWidget(), pointEdit(1));

        // Sent to whichever widget has the focus, as real typing would be. Without the selection
        // the new digits would join the old ones instead of replacing them.
        QTest::keyClicks(QApplication::focusWidget(), "42300");
        QCOMPARE(pointEdit(1)->text(), QString("42300"));
        boxes_->Queue(BoxAnswer::Yes);
        QTest::mouseClick(button("startButton"), Qt::LeftButton);
        expectShown(BoxKind::Confirmation, "計算を開始してもよろしいですか？", BoxButtons::YesNo);
        expectGameOneStands();
    }

    void aTextThatIsNoIntegerEndsInTheErrorBox_data() {
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QString>("message");
        // The message quotes the text as typed and comes as an error, not as one of the warnings:
        // the points have to be read as numbers before their sum can be checked.
        QTest::addRow("abc") << QStringList{"42300", "abc", "18200", "8500"}
                             << "'abc' は整数ではありません.";
        // A character code page 932 cannot hold stands as "?".
        QTest::addRow("outside the code page")
            << QStringList{"42300", "31000", "18200", "85€"} << "'85?' は整数ではありません.";
        // The character takes two UTF-16 units but must give a single "?"; converting unit by unit
        // would give two.
        QTest::addRow("outside the code page, beyond 16 bits")
            << QStringList{"42300", "31000", "18200", "85😀"} << "'85?' は整数ではありません.";
        // Full-width digits are code page 932 text, but no integer.
        QTest::addRow("full-width digits")
            << QStringList{"42300", "１２３", "18200", "85€"} << "'１２３' は整数ではありません.";
    }

    void aTextThatIsNoIntegerEndsInTheErrorBox() {
        QFETCH(QStringList, points);
        QFETCH(QString, message);
        start(kPlayerDate, kDay);
        seatPlayers({1, 2, 3, 4});
        for (int seat = 1; seat <= 4; ++seat)
            pointEdit(seat)->setText(points[seat - 1]);
        boxes_->Queue(BoxAnswer::Ok);
        QTest::mouseClick(button("startButton"), Qt::LeftButton);
        expectShown(BoxKind::Error, message, BoxButtons::Ok);
        QCOMPARE(labels("amountLabel"), (QStringList{"¥0", "¥0", "¥0", "¥0"}));
        // The attempt ends before anything is booked, so the day file must be unchanged.
        QCOMPARE(dir_->Read("Day.ini"), kDay);
    }

    void takeBackShowsTheTotalsWithoutTheGame() {
        start(kPlayerDate, kDay);
        playWorkedExample();
        // The clear commands are left as the user set them.
        QTest::mouseClick(button("clearButton"), Qt::LeftButton);

        // A single answer for the confirmation. A take-back that succeeds shows no second box.
        boxes_->Queue(BoxAnswer::Yes);
        QTest::mouseClick(button("takeBackButton"), Qt::LeftButton);

        expectShown(BoxKind::Confirmation, "最後の半荘のデータを削除します。よろしいですか？",
                    BoxButtons::YesNo);
        QCOMPARE(labels("totalLabel"), (QStringList{"¥1500", "¥-200", "¥0", "¥300"}));
        QCOMPARE(gridRows(), QList<QStringList>());
        // The game taken back was the only one, so there is nothing left to take back.
        QVERIFY(!button("takeBackButton")->isEnabled());
        // The button was disabled by the click above while the menu action stayed enabled. Both
        // must be as before: the take-back neither resets nor aligns them.
        QVERIFY(!button("clearButton")->isEnabled());
        QVERIFY(action("clearAction")->isEnabled());
        // Taking the game back has to restore the earlier totals byte for byte, with the players
        // in their old order.
        QCOMPARE(dir_->Read("PlayerDate.ini"), kPlayerDate);
    }

    void takeBackAnsweredNoChangesNothing() {
        start(kPlayerDate, kDay);
        playWorkedExample();
        boxes_->Queue(BoxAnswer::No);
        QTest::mouseClick(button("takeBackButton"), Qt::LeftButton);
        expectShown(BoxKind::Confirmation, "最後の半荘のデータを削除します。よろしいですか？",
                    BoxButtons::YesNo);
        // The game must still stand in full, and the button stay enabled for another try.
        expectGameOneStands();
    }

    // The ledger's own message in the error box; the screen shows the game
    // before, and 計算開始 has the focus to try again.
    void aFailedBookingShowsItsErrorAndTheGameBefore() {
        start(kPlayerDate, kDay);
        // A first game is booked so that the screen has something to fall back to: after the
        // failure it must show that game's amounts, not zeros and not those of the second.
        playWorkedExample();
        // Valid points that add up to 100000 without a tie, so the attempt gets past the checks
        // and reaches the write.
        enter({"40000", "30000", "20000", "10000"});
        pointEdit(2)->setFocus();
        // Set after the first game is on disk, so the disk-full error hits the second booking.
        ops_.Reset({1}, ENOSPC);
        // Answers are used in the order queued: Yes for the confirmation, then OK for the error
        // box that follows it.
        boxes_->Queue(BoxAnswer::Yes);
        boxes_->Queue(BoxAnswer::Ok);
        QTest::keyClick(pointEdit(2), Qt::Key_S, Qt::ControlModifier);

        QCOMPARE(boxes_->Shown().size(), 2);
        QCOMPARE(boxes_->Shown()[1].kind, BoxKind::Error);
        // Just the beginning is compared, because the cause follows on the next line and depends
        // on the operation that failed.
        QVERIFY2(boxes_->Shown()[1].text.startsWith("半荘のデータを記録できませんでした。\n"),
                 qPrintable(boxes_->Shown()[1].text));
        boxes_->ClearShown();
        // The focus was in seat 2's edit when Ctrl+S was pressed, so finding it on the button
        // shows that the failed command moved it there.
        QCOMPARE(mainWindow_->focusWidget(), button("startButton"));
        // Takes the planned failure away, so that the checks below run with working file
        // operations.
        ops_.failAt.clear();
        expectGameOneStands();
    }
};

QTEST_MAIN(GameCommandsTest)
#include "GameCommandsTest.moc"
