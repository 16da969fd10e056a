#include "platform/qt/ScriptedMessageBoxes.h"
#include "storage/Ledger.h"
#include "support/TestFiles.h"
#include "ui/PointConversion.h"
#include "ui/ShowHistory.h"
#include "ui/ShowToday.h"
#include "ui/ShowTotal.h"
#include "ui/WindowSet.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <array>
#include <memory>

namespace {

const char* const kKey = "2003/11/08_9:05_Back"; // the run started at 9:05:30 on 2003/11/08
const std::string kConfigured = "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n";
const std::string kKou = "\x8D\x62";  // 甲
const std::string kOtsu = "\x89\xB3"; // 乙
const std::string kHei = "\x95\xB8";  // 丙
const std::string kTei = "\x92\x9A";  // 丁
const std::string kBo = "\x95\xE8";   // 戊
const std::string kFourPlayers = "[Participant]\r\n" + kKou + "=0\r\n" + kOtsu + "=0\r\n" + kHei +
                                 "=0\r\n" + kTei + "=0\r\n\r\n";

SeatResults Game(const std::array<std::int32_t, 4>& amounts) {
    SeatResults results;
    const std::array<std::string, 4> names = {kKou, kOtsu, kHei, kTei};
    for (int seat = 1; seat <= 4; ++seat) {
        results[seat].Name = names[seat - 1];
        results[seat].GameAmount = amounts[seat - 1];
    }
    return results;
}

} // namespace

class ReportWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<ScriptedMessageBoxes> boxes;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<WindowSet> windows;

    TfrmMAIN* frm() const { return windows->forms.frmMAIN; }

    // Starts the program on the given data files and shows the main window.
    void Start(const std::string& playerDate, const std::string& day = "") {
        dir->Write("PlayerDate.ini", playerDate);
        if (!day.empty())
            dir->Write("Day.ini", day);
        context = std::make_unique<AppContext>(AppContext{
            *boxes, dir->Dir(), "jansettle", [] { return LocalDateTime{2003, 11, 8, 9, 5, 30}; }});
        windows = std::make_unique<WindowSet>(*context);
        frm()->show();
        QApplication::setActiveWindow(frm());
        QVERIFY(QTest::qWaitForWindowActive(frm()));
    }

    // Opens a report window by its menu key, as the user does, and returns
    // what its list shows; 閉じる takes the user back.
    QStringList Show(ReportWindow* window, ReportList* list, Qt::Key menuKey) {
        QWidget* focus = frm()->focusWidget() != nullptr ? frm()->focusWidget() : frm();
        QTest::keyClick(focus, menuKey, Qt::ControlModifier);
        if (!window->isVisible())
            return {"<not opened>"};
        const QStringList lines = list->Lines();
        QTest::mouseClick(window->btnClose, Qt::LeftButton);
        return lines;
    }

    QStringList Today() {
        return Show(windows->forms.frmToday, windows->forms.frmToday->lstToday, Qt::Key_D);
    }
    QStringList Total() {
        return Show(windows->forms.frmTotal, windows->forms.frmTotal->lstTotal, Qt::Key_T);
    }
    QStringList History() {
        return Show(windows->forms.frmHistory, windows->forms.frmHistory->lstHist, Qt::Key_H);
    }

private slots:
    void init() {
        dir = std::make_unique<TempDir>();
        boxes = std::make_unique<ScriptedMessageBoxes>();
    }

    void cleanup() {
        QVERIFY2(boxes->Unexpected().isEmpty(), qPrintable(boxes->Unexpected().join("; ")));
        windows.reset();
        context.reset();
        boxes.reset();
        dir.reset();
    }

    void eachWindowOpensOverTheDisabledMainWindowAndClosesBack_data() {
        QTest::addColumn<int>("menuKey");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("listName");
        QTest::addRow("today") << int(Qt::Key_D) << "本日分"
                               << "lstToday";
        QTest::addRow("total") << int(Qt::Key_T) << "総計"
                               << "lstTotal";
        QTest::addRow("history") << int(Qt::Key_H) << "履歴"
                                 << "lstHist";
    }

    void eachWindowOpensOverTheDisabledMainWindowAndClosesBack() {
        QFETCH(int, menuKey);
        QFETCH(QString, caption);
        QFETCH(QString, listName);
        Start(kConfigured + "[Participant]\r\nA=0\r\nB=0\r\n\r\n",
              std::string("[") + kKey + "]\r\nA=5\r\nB=-5\r\n\r\n");
        frm()->PointEdits[2]->setFocus();

        QTest::keyClick(frm()->PointEdits[2], Qt::Key(menuKey), Qt::ControlModifier);
        // Exactly one report window is open: the one of that key.
        QList<ReportWindow*> open;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* report = qobject_cast<ReportWindow*>(top); report && report->isVisible())
                open << report;
        }
        QCOMPARE(open.size(), 1);
        ReportWindow* window = open.front();
        QCOMPARE(window->windowTitle(), caption);
        QVERIFY(!frm()->isEnabled());
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(QApplication::focusWidget(), window->btnClose);

        QCOMPARE(window->size(), QSize(233, 313));
        QCOMPARE(window->btnClose->text(), QString("閉じる"));
        auto* list = window->findChild<ReportList*>(listName);
        QVERIFY(list != nullptr);
        QVERIFY(list->geometry().bottom() < window->btnClose->geometry().top());
        QCOMPARE(list->font().family(), QString("ＭＳ Ｐゴシック"));
        QCOMPARE(list->font().pixelSize(), 15);
        QCOMPARE(window->btnClose->font().pixelSize(), 12);
        QVERIFY(list->model()->rowCount() > 0);
        QCOMPARE(list->sizeHintForRow(0), 15);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->btnClose);

        QTest::mouseClick(window->btnClose, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QVERIFY(frm()->isEnabled());
        QVERIFY(QTest::qWaitForWindowActive(frm()));
        QCOMPARE(QApplication::focusWidget(), frm()->PointEdits[2]);
        QVERIFY(boxes->Shown().isEmpty());
    }

    void todayFollowsTheRunsDaySheetOnDisk() {
        Start(kConfigured + kFourPlayers, "[2003/11/07_20:00_Back]\r\n" + kKou + "=700\r\n\r\n");
        QCOMPARE(Today(), QStringList()); // nothing booked in this run yet

        BookGame(frm()->EXINIFile, frm()->DaySheetKey, Game({2850, 500, -1250, -2100}));
        QCOMPARE(Today(), (QStringList{"甲=2850", "乙=500", "丙=-1250", "丁=-2100"}));

        TakeBackGame(frm()->EXINIFile, frm()->DaySheetKey, Game({2850, 500, -1250, -2100}), {});
        QCOMPARE(Today(), (QStringList{"甲=0", "乙=0", "丙=0", "丁=0"}));

        // The earlier content is gone: only the new amounts are listed.
        BookGame(frm()->EXINIFile, frm()->DaySheetKey, Game({-300, 100, 0, 200}));
        QCOMPARE(Today(), (QStringList{"甲=-300", "乙=100", "丙=0", "丁=200"}));
    }

    void totalListsEveryRegisteredParticipantAsStored() {
        Start(kConfigured);
        QCOMPARE(Total(), QStringList()); // no participant registered

        dir->Write("PlayerDate.ini", kConfigured + "[Participant]\r\n" + kKou +
                                         "=2850\r\nabc=-500\r\n" + kOtsu +
                                         "=0\r\n\x95\x5C\xB1=7\r\n\r\n");
        RegisterParticipant(frm()->EXINIFile, kBo); // added in this run, never played
        // The second byte of 表 is that of a backslash; ｱ takes one byte.
        QCOMPARE(Total(), (QStringList{"甲=2850", "abc=-500", "乙=0", "表ｱ=7", "戊=0"}));
    }

    void historyListsEveryDaySheetAsABlock() {
        Start(kConfigured, "[2003/11/07_20:00_Back]\r\n" + kKou + "=100\r\n" + kOtsu +
                               "=-100\r\n\r\n"
                               "[Memo]\r\nA=1\r\n\r\n"
                               "[2003/11/07_21:15_Back]\r\n" +
                               kKou +
                               "=5\r\n\r\n"
                               "[2003/11/07_22:00_back]\r\nX=1\r\n\r\n"
                               "[2003/11/07_23:00_BACK]\r\nX=2\r\n\r\n"
                               "[Back]\r\n\r\n"
                               // The tenth byte starts 甲, which is not cut in two; the lone
                               // lead byte at the end of a line shows as a replacement.
                               "[2003/11/0" +
                               kKou +
                               "_Back]\r\nZ=\x8D\r\nY=1\r\n\r\n"
                               "[" +
                               kKou + kOtsu + kHei + kTei + kBo +
                               "_Back]\r\nQ=1\r\n\r\n"
                               // A repeated name finds its last section each time.
                               "[D_Back]\r\nA=1\r\n\r\n[D_Back]\r\nA=2\r\n\r\n");
        QCOMPARE(History(), (QStringList{"[2003/11/07]",
                                         "甲=100",
                                         "乙=-100",
                                         "",
                                         "[2003/11/07]",
                                         "甲=5",
                                         "",
                                         "[Back]",
                                         "",
                                         "[2003/11/0]",
                                         "Z=\uFFFD",
                                         "Y=1",
                                         "",
                                         "[甲乙丙丁戊]",
                                         "Q=1",
                                         "",
                                         "[D_Back]",
                                         "A=2",
                                         "",
                                         "[D_Back]",
                                         "A=2",
                                         ""}));
    }

    void historyShowsThisRunOnceBookedAndReadsAfreshEachTime() {
        Start(kConfigured + kFourPlayers, "[2003/11/07_20:00_Back]\r\n" + kKou + "=100\r\n\r\n");
        QCOMPARE(History(), (QStringList{"[2003/11/07]", "甲=100", ""}));

        BookGame(frm()->EXINIFile, frm()->DaySheetKey, Game({2850, 500, -1250, -2100}));
        QCOMPARE(History(), (QStringList{"[2003/11/07]", "甲=100", "", "[2003/11/08]", "甲=2850",
                                         "乙=500", "丙=-1250", "丁=-2100", ""}));

        BookGame(frm()->EXINIFile, frm()->DaySheetKey, Game({100, 100, -100, -100}));
        QCOMPARE(History(), (QStringList{"[2003/11/07]", "甲=100", "", "[2003/11/08]", "甲=2950",
                                         "乙=600", "丙=-1350", "丁=-2200", ""}));

        dir->Write("Day.ini", "");
        QCOMPARE(History(), QStringList());
    }
};

QTEST_MAIN(ReportWindowsTest)
#include "ReportWindowsTest.moc"
