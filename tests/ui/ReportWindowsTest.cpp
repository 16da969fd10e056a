// The report windows: opening over the main window and what their lists
// show. Which lines each lists is the evening's (tests/evening).
#include "ProgramFixture.h"

#include "platform/qt/ProgramFont.h"
#include "ui/ReportList.h"
#include "ui/ReportWindow.h"

namespace {

const std::string kConfigured = "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n";
const std::string kKou = "\x8D\x62";  // 甲
const std::string kOtsu = "\x89\xB3"; // 乙

} // namespace

class ReportWindowsTest : public ProgramFixture {
    Q_OBJECT

private:
    // Opens a report window by its menu key, as the user does, and returns
    // what its list shows; 閉じる takes the user back.
    QStringList show(Qt::Key menuKey) {
        QWidget* focus =
            mainWindow_->focusWidget() != nullptr ? mainWindow_->focusWidget() : mainWindow_.get();
        QTest::keyClick(focus, menuKey, Qt::ControlModifier);
        ReportWindow* window = openReport();
        if (window == nullptr)
            return {"<not opened>"};
        const QStringList lines = window->findChild<ReportList*>()->lines();
        QTest::mouseClick(child<QPushButton>(window, "closeButton"), Qt::LeftButton);
        return lines;
    }

    // The one report window that is open.
    static ReportWindow* openReport() {
        for (ReportWindow* report : findWindows<ReportWindow>()) {
            if (report->isVisible())
                return report;
        }
        return nullptr;
    }

private slots:
    void init() { setUpFixture(); }
    void cleanup() { tearDownFixture(); }

    void eachWindowOpensOverTheDisabledMainWindowAndClosesBack_data() {
        QTest::addColumn<int>("menuKey");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("listName");
        QTest::addRow("today") << int(Qt::Key_D) << "本日分"
                               << "todayList";
        QTest::addRow("total") << int(Qt::Key_T) << "総計"
                               << "totalList";
        QTest::addRow("history") << int(Qt::Key_H) << "履歴"
                                 << "historyList";
    }

    void eachWindowOpensOverTheDisabledMainWindowAndClosesBack() {
        QFETCH(int, menuKey);
        QFETCH(QString, caption);
        QFETCH(QString, listName);
        start(kConfigured + "[Participant]\r\nA=0\r\nB=0\r\n\r\n",
              std::string("[") + kKey + "]\r\nA=5\r\nB=-5\r\n\r\n");
        pointEdit(2)->setFocus();

        QTest::keyClick(pointEdit(2), Qt::Key(menuKey), Qt::ControlModifier);
        // Exactly one report window exists and is open: the one of that key.
        QCOMPARE(findWindows<ReportWindow>().size(), 1);
        ReportWindow* window = openReport();
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), caption);
        expectModal(window);
        auto* close = child<QPushButton>(window, "closeButton");
        QCOMPARE(QApplication::focusWidget(), close);

        QCOMPARE(window->size(), QSize(233, 313));
        QCOMPARE(close->text(), QString("閉じる"));
        auto* list = child<ReportList>(window, listName);
        QVERIFY(list->geometry().bottom() < close->geometry().top());
        QCOMPARE(list->font().family(), windowFontFamily());
        QCOMPARE(list->font().pixelSize(), 15);
        QCOMPARE(close->font().pixelSize(), 12);
        QVERIFY(list->model()->rowCount() > 0);
        QCOMPARE(list->sizeHintForRow(0), 15);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), close);

        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QVERIFY(mainWindowTakesInput());
        QVERIFY(waitActive(mainWindow_.get()));
        QCOMPARE(QApplication::focusWidget(), pointEdit(2));
        QVERIFY(boxes_->Shown().isEmpty());
    }

    // The lists decode the stored bytes piece by piece: a second byte that is
    // a backslash, a half-width kana, a lone lead byte at the end of a line.
    void eachOpeningListsWhatIsOnDiskNow() {
        start(kConfigured + "[Participant]\r\n" + kKou + "=2850\r\nabc=-500\r\n\r\n");
        QCOMPARE(show(Qt::Key_D), QStringList());
        QCOMPARE(show(Qt::Key_T), (QStringList{"甲=2850", "abc=-500"}));

        dir_->Write("PlayerDate.ini", kConfigured + "[Participant]\r\n" + kKou + "=2850\r\n" +
                                          kOtsu + "=0\r\n\x95\x5C\xB1=7\r\n\r\n");
        dir_->Write("Day.ini", std::string("[2003/11/07_20:00_Back]\r\nZ=\x8D\r\n\r\n[") + kKey +
                                   "]\r\n" + kKou + "=100\r\n\r\n");
        QCOMPARE(show(Qt::Key_T), (QStringList{"甲=2850", "乙=0", "表ｱ=7"}));
        QCOMPARE(show(Qt::Key_D), (QStringList{"甲=100"}));
        QCOMPARE(show(Qt::Key_H),
                 (QStringList{"[2003/11/07]", "Z=\uFFFD", "", "[2003/11/08]", "甲=100", ""}));
    }
};

QTEST_MAIN(ReportWindowsTest)
#include "ReportWindowsTest.moc"
