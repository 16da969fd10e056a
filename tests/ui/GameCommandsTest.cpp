#include "MainWindowFixture.h"

#include "storage/Ledger.h"
#include "support/TmpfsMount.h"

#include <QAction>
#include <QPushButton>

#include <sys/mount.h>

namespace {

// Rate 10, shugi value 100, uma code 1 with oka: uma +300, +50, -50, -100.
const std::string kRules = "[Rule]\r\nRate=10\r\nHp=100\r\nUma=1\r\nOka=300\r\nFirst=1\r\n\r\n";
const std::string kPlayerDate =
    kRules + "[Participant]\r\nA=1000\r\nB=0\r\nC=-500\r\nD=0\r\nE=0\r\n\r\n";
// The day totals before the first game: A 1500, B -200, C none, D 300.
const std::string kDay = "[2003/11/08_9:05_Back]\r\nA=1500\r\nB=-200\r\nD=300\r\n\r\n";

std::string DayFile(int a, int b, int d, int c) {
    return "[2003/11/08_9:05_Back]\r\nA=" + std::to_string(a) + "\r\nB=" + std::to_string(b) +
           "\r\nD=" + std::to_string(d) + "\r\nC=" + std::to_string(c) + "\r\n\r\n";
}

std::string PlayerDateFile(int a, int b, int c, int d) {
    return kRules + "[Participant]\r\nA=" + std::to_string(a) + "\r\nB=" + std::to_string(b) +
           "\r\nC=" + std::to_string(c) + "\r\nD=" + std::to_string(d) + "\r\nE=0\r\n\r\n";
}

// The files after the worked example: A, B, C, D in seats 1 to 4 with 42300,
// 31000, 18200, 8500 points and shugi +2, 0, -1, -1.
const std::string kDayAfterExample = DayFile(5930, 400, -2950, -1780);
const std::string kPlayerDateAfterExample = PlayerDateFile(5430, 600, -2280, -3250);

enum class Trigger { Button, MenuItem, CtrlS, CtrlSInGrid };

} // namespace

Q_DECLARE_METATYPE(Trigger)

class GameCommandsTest : public MainWindowFixture {
    Q_OBJECT

private:
    void PlayWorkedExample() {
        SeatPlayers({1, 2, 3, 4});
        Enter({"42300", "31000", "18200", "8500"}, {3, 0, 2, 2});
        Calculate();
    }

    // A read-only or read-write folder of its own for the data files.
    std::unique_ptr<TmpfsMount> MountDataFolder() {
        auto mount = std::make_unique<TmpfsMount>(dir->Dir() + "data/", "size=256k");
        if (!mount->Mounted())
            return nullptr;
        return mount;
    }

    static bool RemountReadWrite(const TmpfsMount& mount) {
        return ::mount("tmpfs", mount.Path().c_str(), "tmpfs", MS_REMOUNT, nullptr) == 0;
    }

    // What the ledger itself says when the given operation fails in the
    // folder as it is now, as the error box shows it.
    template <class Operation> QString LedgerError(const std::string& folder, Operation operation) {
        IniStore ini(folder, "jansettle");
        try {
            operation(ini);
        } catch (const std::exception& error) {
            return ErrorBoxText(QString::fromUtf8(error.what()));
        }
        return "the ledger did not fail";
    }

    void ExpectGameOneStands(const std::string& folder) {
        QCOMPARE(frm()->GameCount, 1);
        QCOMPARE(Texts(frm()->TotalLabels), (QStringList{"¥5930", "¥400", "¥-1780", "¥-2950"}));
        QCOMPARE(Header(), (QStringList{"半荘回数", "A", "B", "C", "D"}));
        QCOMPARE(Rows(), (QList<QStringList>{{"1", "¥4430", "¥600", "¥-1780", "¥-3250"}}));
        QVERIFY(frm()->btnDelete->isEnabled());
        QCOMPARE(ReadBytes(folder + "Day.ini"), kDayAfterExample);
        QCOMPARE(ReadBytes(folder + "PlayerDate.ini"), kPlayerDateAfterExample);
    }

private slots:
    void init() { SetUpFixture(); }
    void cleanup() { TearDownFixture(); }

    void theWorkedExampleIsShownAndBooked_data() {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<BoxAnswer>("answer");
        QTest::addRow("button, はい") << Trigger::Button << BoxAnswer::Yes;
        QTest::addRow("button, box closed") << Trigger::Button << BoxAnswer::None;
        QTest::addRow("menu item") << Trigger::MenuItem << BoxAnswer::Yes;
        QTest::addRow("Ctrl+S") << Trigger::CtrlS << BoxAnswer::Yes;
        QTest::addRow("Ctrl+S in the grid window") << Trigger::CtrlSInGrid << BoxAnswer::Yes;
    }

    void theWorkedExampleIsShownAndBooked() {
        QFETCH(Trigger, trigger);
        QFETCH(BoxAnswer, answer);
        Start(kPlayerDate, kDay);
        SeatPlayers({1, 2, 3, 4});
        QCOMPARE(Texts(frm()->TotalLabels), (QStringList{"¥1500", "¥-200", "¥0", "¥300"}));
        Enter({"42300", "31000", "18200", "8500"}, {3, 0, 2, 2});

        boxes->Queue(answer);
        switch (trigger) {
        case Trigger::Button:
            QTest::mouseClick(frm()->btnStart, Qt::LeftButton);
            break;
        case Trigger::MenuItem:
            frm()->N3->trigger();
            break;
        case Trigger::CtrlS:
            frm()->PointEdits[4]->setFocus();
            QTest::keyClick(frm()->PointEdits[4], Qt::Key_S, Qt::ControlModifier);
            break;
        case Trigger::CtrlSInGrid:
            frm()->U1->trigger();
            QVERIFY(QTest::qWaitForWindowActive(grid()));
            QVERIFY(grid()->btnClose->hasFocus());
            QTest::keyClick(grid()->btnClose, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(grid()->isVisible());
            break;
        }

        ExpectShown(BoxKind::Confirmation, "計算を開始してもよろしいですか？", BoxButtons::YesNo);
        QCOMPARE(Texts(frm()->AmountLabels), (QStringList{"¥4430", "¥600", "¥-1780", "¥-3250"}));
        QCOMPARE(Texts(frm()->TotalLabels), (QStringList{"¥5930", "¥400", "¥-1780", "¥-2950"}));
        QCOMPARE(frm()->GameCount, 1);
        QCOMPARE(frm()->SeatResults[4].DayTotal, -2950);
        QCOMPARE(Header(), (QStringList{"半荘回数", "A", "B", "C", "D"}));
        QCOMPARE(Rows(), (QList<QStringList>{{"1", "¥4430", "¥600", "¥-1780", "¥-3250"}}));
        QCOMPARE(dir->Read("Day.ini"), kDayAfterExample);
        QCOMPARE(dir->Read("PlayerDate.ini"), kPlayerDateAfterExample);
        QVERIFY(frm()->btnDelete->isEnabled());
        QVERIFY(frm()->btnClear->isEnabled());
        QVERIFY(frm()->N5->isEnabled());
        QVERIFY(frm()->N6->isEnabled());
        QCOMPARE(frm()->focusWidget(), frm()->btnStart);
        // The entries stay for the next game.
        QCOMPARE(frm()->PointEdits[1]->text(), QString("42300"));
    }

    void answeredNoNothingChanges() {
        Start(kPlayerDate, kDay);
        SeatPlayers({1, 2, 3, 4});
        Enter({"42300", "31000", "18200", "8500"}, {3, 0, 2, 2});
        boxes->Queue(BoxAnswer::No);
        QTest::mouseClick(frm()->btnStart, Qt::LeftButton);
        ExpectShown(BoxKind::Confirmation, "計算を開始してもよろしいですか？", BoxButtons::YesNo);
        QCOMPARE(Texts(frm()->AmountLabels), (QStringList{"¥0", "¥0", "¥0", "¥0"}));
        QCOMPARE(Texts(frm()->TotalLabels), (QStringList{"¥1500", "¥-200", "¥0", "¥300"}));
        QCOMPARE(frm()->GameCount, 0);
        QCOMPARE(frm()->SeatResults[1].DayTotal, 1500);
        QCOMPARE(Rows().size(), 0);
        QCOMPARE(Header(), QStringList{"半荘回数"});
        QCOMPARE(dir->Read("Day.ini"), kDay);
        QCOMPARE(dir->Read("PlayerDate.ini"), kPlayerDate);
        QVERIFY(!frm()->btnDelete->isEnabled());
        QVERIFY(!frm()->btnClear->isEnabled());
        QVERIFY(!frm()->N5->isEnabled());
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
        QTest::addRow("rules not set") << false << seated << QStringList{"x", "", "", ""} << noShugi
                                       << "初回起動です。ルールを設定してください。"
                                       << "";
        QTest::addRow("seat 1 blank, seat 3 empty") << true << QList<int>{0, 2, -1, 4} << valid
                                                    << noShugi << "すべて名前を選択してください。"
                                                    << "cmbName1";
        QTest::addRow("seat 4 blank") << true << QList<int>{1, 2, 3, 0} << valid << noShugi
                                      << "すべて名前を選択してください。"
                                      << "cmbName4";
        QTest::addRow("point sum")
            << true << seated << QStringList{"30000", "30000", "20000", "19000"} << noShugi
            << "合計点が[ 99000 ]点です。正しい値を入力してください。"
            << "edtPoint1";
        QTest::addRow("negative point sum")
            << true << seated << QStringList{"10000", "20000", "30000", "-160000"} << noShugi
            << "合計点が[ -100000 ]点です。正しい値を入力してください。"
            << "edtPoint1";
        QTest::addRow("tie") << true << seated << QStringList{"25000", "25000", "25000", "25000"}
                             << noShugi << "同点がある場合は1点ずつ差をつけて入力してください。"
                             << "";
        QTest::addRow("shugi sum") << true << seated << valid << QList<int>{0, 0, 0, 1}
                                   << "祝儀が正しく入力されていません。"
                                   << "cmbHappy1";
    }

    void refusalsWarnAndFocusTheirControl() {
        QFETCH(bool, rulesSet);
        QFETCH(QList<int>, seats);
        QFETCH(QStringList, points);
        QFETCH(QList<int>, shugi);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        if (!rulesSet)
            boxes->Queue(BoxAnswer::Yes); // the first-start box
        Start(rulesSet ? kPlayerDate : "[Participant]\r\nA=0\r\nB=0\r\nC=0\r\nD=0\r\n\r\n");
        boxes->ClearShown();
        for (int seat = 1; seat <= 4; ++seat) {
            Seat(seat, seats[seat - 1]);
            frm()->PointEdits[seat]->setText(points[seat - 1]);
            frm()->ShugiBoxes[seat]->setCurrentIndex(shugi[seat - 1]);
        }
        frm()->PointEdits[3]->setFocus();
        const std::string files = dir->Read("PlayerDate.ini");

        boxes->Queue(BoxAnswer::Ok);
        frm()->N3->trigger();

        ExpectShown(BoxKind::Warning, message, BoxButtons::Ok);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus.isEmpty() ? "edtPoint3" : focus);
        QCOMPARE(frm()->GameCount, 0);
        QCOMPARE(Texts(frm()->AmountLabels), (QStringList{"¥0", "¥0", "¥0", "¥0"}));
        QCOMPARE(Rows().size(), 0);
        QVERIFY(!dir->Exists("Day.ini"));
        QCOMPARE(dir->Read("PlayerDate.ini"), files);
        QVERIFY(!frm()->btnDelete->isEnabled());
    }

    // Seat 1's points were mistyped; the warning leaves them selected, so that
    // the right points typed at once replace them and the game books.
    void typingAfterTheSumWarningReplacesSeatOnesPoints() {
        Start(kPlayerDate, kDay);
        SeatPlayers({1, 2, 3, 4});
        Enter({"42301", "31000", "18200", "8500"}, {3, 0, 2, 2});
        boxes->Queue(BoxAnswer::Ok);
        QTest::mouseClick(frm()->btnStart, Qt::LeftButton);
        ExpectShown(BoxKind::Warning, "合計点が[ 100001 ]点です。正しい値を入力してください。",
                    BoxButtons::Ok);
        QCOMPARE(QApplication::focusWidget(), frm()->PointEdits[1]);

        QTest::keyClicks(QApplication::focusWidget(), "42300");
        QCOMPARE(frm()->PointEdits[1]->text(), QString("42300"));
        Calculate();
        ExpectShown(BoxKind::Confirmation, "計算を開始してもよろしいですか？", BoxButtons::YesNo);
        ExpectGameOneStands(dir->Dir());
    }

    void aTextThatIsNoIntegerEndsInTheErrorBox_data() {
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QString>("message");
        QTest::addRow("abc") << QStringList{"42300", "abc", "18200", "8500"}
                             << "'abc' は整数ではありません.";
        QTest::addRow("x before abc")
            << QStringList{"x", "abc", "18200", "8500"} << "'x' は整数ではありません.";
        QTest::addRow("empty") << QStringList{"42300", "31000", "", "8500"}
                               << "'' は整数ではありません.";
        QTest::addRow("trailing space")
            << QStringList{"42300", "31000", "18200", "8500 "} << "'8500 ' は整数ではありません.";
        // A character code page 932 cannot hold stands as "?".
        QTest::addRow("outside the code page")
            << QStringList{"42300", "31000", "18200", "85€"} << "'85?' は整数ではありません.";
    }

    void aTextThatIsNoIntegerEndsInTheErrorBox() {
        QFETCH(QStringList, points);
        QFETCH(QString, message);
        Start(kPlayerDate, kDay);
        SeatPlayers({1, 2, 3, 4});
        for (int seat = 1; seat <= 4; ++seat)
            frm()->PointEdits[seat]->setText(points[seat - 1]);
        boxes->Queue(BoxAnswer::Ok);
        QTest::mouseClick(frm()->btnStart, Qt::LeftButton);
        ExpectShown(BoxKind::Error, message, BoxButtons::Ok);
        QCOMPARE(frm()->GameCount, 0);
        QCOMPARE(dir->Read("Day.ini"), kDay);
        QCOMPARE(dir->Read("PlayerDate.ini"), kPlayerDate);
    }

    void takingBackGameThreeLeavesTheFirstTwo() {
        Start(kPlayerDate, kDay);
        PlayWorkedExample();
        Enter({"40000", "30000", "20000", "10000"});
        Calculate();
        Enter({"10000", "20000", "30000", "40000"});
        Calculate();
        boxes->ClearShown();
        QCOMPARE(dir->Read("Day.ini"), DayFile(6930, -600, -1950, -2780));
        // The clear commands are left as the user set them.
        QTest::mouseClick(frm()->btnClear, Qt::LeftButton);
        frm()->AmountLabels[1]->setText("¥-3000"); // as the game showed it

        boxes->Queue(BoxAnswer::Yes);
        QTest::mouseClick(frm()->btnDelete, Qt::LeftButton);

        ExpectShown(BoxKind::Confirmation, "最後の半荘のデータを削除します。よろしいですか？",
                    BoxButtons::YesNo);
        QCOMPARE(frm()->GameCount, 2);
        QCOMPARE(Texts(frm()->TotalLabels), (QStringList{"¥9930", "¥900", "¥-3280", "¥-5950"}));
        QCOMPARE(frm()->SeatResults[3].DayTotal, -3280);
        QCOMPARE(Texts(frm()->AmountLabels), (QStringList{"¥-3000", "¥0", "¥0", "¥0"}));
        QCOMPARE(Rows(), (QList<QStringList>{{"1", "¥4430", "¥600", "¥-1780", "¥-3250"},
                                             {"2", "¥4000", "¥500", "¥-1500", "¥-3000"}}));
        QCOMPARE(dir->Read("Day.ini"), DayFile(9930, 900, -5950, -3280));
        QCOMPARE(dir->Read("PlayerDate.ini"), PlayerDateFile(9430, 1100, -3780, -6250));
        QVERIFY(!frm()->btnDelete->isEnabled());
        QVERIFY(!frm()->btnClear->isEnabled());
        QVERIFY(frm()->N5->isEnabled());
        QVERIFY(frm()->N6->isEnabled());

        // The next game takes the number of the game taken back.
        Enter({"10000", "20000", "30000", "40000"});
        Calculate();
        QCOMPARE(frm()->GameCount, 3);
        QCOMPARE(Rows().size(), 3);
        QCOMPARE(Rows().last(), (QStringList{"3", "¥-3000", "¥-1500", "¥500", "¥4000"}));
        QCOMPARE(dir->Read("Day.ini"), DayFile(6930, -600, -1950, -2780));
    }

    void takeBackAnsweredNoChangesNothing() {
        Start(kPlayerDate, kDay);
        PlayWorkedExample();
        boxes->ClearShown();
        boxes->Queue(BoxAnswer::No);
        QTest::mouseClick(frm()->btnDelete, Qt::LeftButton);
        ExpectShown(BoxKind::Confirmation, "最後の半荘のデータを削除します。よろしいですか？",
                    BoxButtons::YesNo);
        ExpectGameOneStands(dir->Dir());
    }

    void aFailedBookingLeavesScreenAndFilesAsTheyWere() {
        const auto mount = MountDataFolder();
        if (!mount)
            QSKIP("cannot mount a tmpfs here (needs root): no real write failure to test");
        const std::string folder = mount->Path();
        Start(kPlayerDate, kDay, folder);
        PlayWorkedExample();
        // Before the next game: クリア by button, and E takes seat 4.
        QTest::mouseClick(frm()->btnClear, Qt::LeftButton);
        SeatPlayers({1, 2, 3, 5});
        Enter({"40000", "30000", "20000", "10000"});
        boxes->ClearShown();
        const SeatResults before = frm()->SeatResults;
        QVERIFY(mount->RemountReadOnly());
        const QString error =
            LedgerError(folder, [&](IniStore& ini) { BookGame(ini, kKey, frm()->SeatResults); });

        boxes->Queue(BoxAnswer::Yes);
        boxes->Queue(BoxAnswer::Ok);
        QTest::mouseClick(frm()->btnStart, Qt::LeftButton);

        QCOMPARE(boxes->Shown().size(), 2);
        QCOMPARE(boxes->Shown()[1].kind, BoxKind::Error);
        QCOMPARE(boxes->Shown()[1].text, error);
        boxes->ClearShown();
        QCOMPARE(frm()->GameCount, 1);
        QVERIFY(frm()->SeatResults == before);
        QCOMPARE(Texts(frm()->AmountLabels), (QStringList{"¥0", "¥0", "¥0", "¥0"}));
        QCOMPARE(Texts(frm()->TotalLabels), (QStringList{"¥5930", "¥400", "¥-1780", "¥0"}));
        QCOMPARE(Header(), (QStringList{"半荘回数", "A", "B", "C", "D"}));
        QCOMPARE(frm()->HistoryNames, (std::vector<std::string>{"A", "B", "C", "D"}));
        QCOMPARE(frm()->HistoryColumnCount, 4);
        QCOMPARE(Rows(), (QList<QStringList>{{"1", "¥4430", "¥600", "¥-1780", "¥-3250"}}));
        QVERIFY(!frm()->btnDelete->isEnabled()); // as E's seating left it
        QVERIFY(!frm()->btnClear->isEnabled());
        QVERIFY(frm()->N5->isEnabled());
        QCOMPARE(ReadBytes(folder + "Day.ini"), kDayAfterExample);
        QCOMPARE(ReadBytes(folder + "PlayerDate.ini"), kPlayerDateAfterExample);

        // Once the folder takes writes again, the same entries book the game
        // once, under the same number.
        QVERIFY(RemountReadWrite(*mount));
        Calculate();
        QVERIFY(boxes->Shown().size() == 1);
        QCOMPARE(frm()->GameCount, 2);
        QCOMPARE(Header(), (QStringList{"半荘回数", "A", "B", "C", "D", "E"}));
        QCOMPARE(Rows().last(), (QStringList{"2", "¥4000", "¥500", "¥-1500", "", "¥-3000"}));
        QCOMPARE(Texts(frm()->TotalLabels), (QStringList{"¥9930", "¥900", "¥-3280", "¥-3000"}));
        QCOMPARE(ReadBytes(folder + "Day.ini"),
                 "[2003/11/08_9:05_Back]\r\nA=9930\r\nB=900\r\nD=-2950\r\nC=-3280\r\nE=-3000\r\n"
                 "\r\n");
        QCOMPARE(ReadBytes(folder + "PlayerDate.ini"),
                 kRules +
                     "[Participant]\r\nA=9430\r\nB=1100\r\nC=-3780\r\nD=-3250\r\nE=-3000\r\n\r\n");
    }

    void afterAFailedBookingTheTakeBackRemovesTheLastBookedGame() {
        const auto mount = MountDataFolder();
        if (!mount)
            QSKIP("cannot mount a tmpfs here (needs root): no real write failure to test");
        const std::string folder = mount->Path();
        Start(kPlayerDate, kDay, folder);
        PlayWorkedExample();
        Enter({"40000", "30000", "20000", "10000"});
        QVERIFY(mount->RemountReadOnly());
        boxes->Queue(BoxAnswer::Yes);
        boxes->Queue(BoxAnswer::Ok);
        QTest::mouseClick(frm()->btnStart, Qt::LeftButton);
        QVERIFY(RemountReadWrite(*mount));
        boxes->ClearShown();

        // 削除 takes back the worked example, which both files hold whole, and
        // nothing of the game that was never booked.
        boxes->Queue(BoxAnswer::Yes);
        QTest::mouseClick(frm()->btnDelete, Qt::LeftButton);
        ExpectShown(BoxKind::Confirmation, "最後の半荘のデータを削除します。よろしいですか？",
                    BoxButtons::YesNo);
        QCOMPARE(frm()->GameCount, 0);
        QCOMPARE(Rows().size(), 0);
        QCOMPARE(Texts(frm()->TotalLabels), (QStringList{"¥1500", "¥-200", "¥0", "¥300"}));
        QCOMPARE(ReadBytes(folder + "Day.ini"), DayFile(1500, -200, 300, 0));
        QCOMPARE(ReadBytes(folder + "PlayerDate.ini"), kPlayerDate);
    }

    void aFailedTakeBackChangesNothing() {
        const auto mount = MountDataFolder();
        if (!mount)
            QSKIP("cannot mount a tmpfs here (needs root): no real write failure to test");
        const std::string folder = mount->Path();
        Start(kPlayerDate, kDay, folder);
        PlayWorkedExample();
        boxes->ClearShown();
        QVERIFY(mount->RemountReadOnly());
        const QString error = LedgerError(
            folder, [&](IniStore& ini) { TakeBackGame(ini, kKey, frm()->SeatResults, {}); });

        boxes->Queue(BoxAnswer::Yes);
        boxes->Queue(BoxAnswer::Ok);
        QTest::mouseClick(frm()->btnDelete, Qt::LeftButton);

        QCOMPARE(boxes->Shown().size(), 2);
        QCOMPARE(boxes->Shown()[1].kind, BoxKind::Error);
        QCOMPARE(boxes->Shown()[1].text, error);
        boxes->ClearShown();
        ExpectGameOneStands(folder);
        QCOMPARE(frm()->SeatResults[1].DayTotal, 5930);

        QVERIFY(RemountReadWrite(*mount));
        boxes->Queue(BoxAnswer::Yes);
        QTest::mouseClick(frm()->btnDelete, Qt::LeftButton);
        boxes->ClearShown();
        QCOMPARE(frm()->GameCount, 0);
        QCOMPARE(Rows().size(), 0);
        QCOMPARE(Texts(frm()->TotalLabels), (QStringList{"¥1500", "¥-200", "¥0", "¥300"}));
        QCOMPARE(ReadBytes(folder + "Day.ini"), DayFile(1500, -200, 300, 0));
        QCOMPARE(ReadBytes(folder + "PlayerDate.ini"), kPlayerDate);
        QVERIFY(!frm()->btnDelete->isEnabled());
    }
};

QTEST_MAIN(GameCommandsTest)
#include "GameCommandsTest.moc"
