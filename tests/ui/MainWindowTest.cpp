#include "MainWindowFixture.h"

#include "platform/Exceptions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const char* const kConfigured = "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n";

} // namespace

class MainWindowTest : public MainWindowFixture {
    Q_OBJECT

private:
    QStringList Items(const QComboBox* box) const {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

    // A turn of the mouse wheel over a widget, one notch towards the user.
    static void Wheel(QWidget* widget) {
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }

private slots:
    void init() { SetUpFixture(); }
    void cleanup() { TearDownFixture(); }

    void firstStartAsksForRulesAndCreatesNoFile() {
        boxes->Queue(BoxAnswer::Yes);
        Start("");
        ExpectShown(BoxKind::Information, "初回起動のためルールを設定してください。",
                    BoxButtons::Yes);
        for (QComboBox* box : frm()->NameBoxes) {
            QCOMPARE(Items(box), QStringList{""});
            QCOMPARE(box->currentIndex(), -1);
        }
        QCOMPARE(frm()->DaySheetKey, std::string(kKey));
        QVERIFY(!frm()->RuleSet.RulesConfigured);
        QVERIFY(!dir->Exists("PlayerDate.ini"));
        QVERIFY(!dir->Exists("Day.ini"));
    }

    // Rules the rule dialog could never have written: the user is told, and
    // games are refused as on a first start until the rules are set again.
    void unusableStoredRulesAreSetAgain_data() {
        QTest::addColumn<QString>("rule");
        QTest::addRow("rate beyond 32 bits") << "Rate=3000000000\r\nHp=100";
        QTest::addRow("negative rate") << "Rate=-5\r\nHp=100";
        QTest::addRow("rate no integer") << "Rate=abc\r\nHp=100";
        QTest::addRow("negative shugi value") << "Rate=5\r\nHp=-1";
    }

    void unusableStoredRulesAreSetAgain() {
        QFETCH(QString, rule);
        const std::string playerDate =
            "[Rule]\r\n" + rule.toStdString() + "\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n";
        boxes->Queue(BoxAnswer::Yes);
        Start(playerDate);
        ExpectShown(BoxKind::Information,
                    "保存されているルールが正しくないため、ルールを設定し直してください。",
                    BoxButtons::Yes);
        QVERIFY(!frm()->RuleSet.RulesConfigured);
        boxes->Queue(BoxAnswer::Ok);
        QTest::mouseClick(frm()->btnStart, Qt::LeftButton);
        ExpectShown(BoxKind::Warning, "初回起動です。ルールを設定してください。", BoxButtons::Ok);
        QCOMPARE(dir->Read("PlayerDate.ini"), playerDate);
    }

    void initialStateOfTheMainWindow() {
        Start(kConfigured);
        QCOMPARE(frm()->windowTitle(), QString("点数変換"));
        QCOMPARE(frm()->centralWidget()->size(), QSize(506, 159));
        QVERIFY(frm()->RuleSet.RulesConfigured);
        for (int seat = 1; seat <= 4; ++seat) {
            QCOMPARE(frm()->PointEdits[seat]->text(), QString("0"));
            QCOMPARE(frm()->ShugiBoxes[seat]->currentText(), QString("0"));
            QCOMPARE(frm()->ShugiBoxes[seat]->count(), 21);
            QCOMPARE(frm()->AmountLabels[seat]->text(), QString("¥0"));
            QCOMPARE(frm()->TotalLabels[seat]->text(), QString("¥0"));
        }
        QVERIFY(frm()->btnStart->isEnabled());
        QVERIFY(!frm()->btnClear->isEnabled());
        QVERIFY(!frm()->btnDelete->isEnabled());
        QVERIFY(!frm()->N5->isEnabled());
        QVERIFY(frm()->N6->isEnabled());
        QVERIFY(!frm()->Ver2001->isEnabled());
        QCOMPARE(frm()->Ver2001->text(), QString("Ver1.0.2"));
        QCOMPARE(frm()->N5->shortcut(), QKeySequence("Ctrl+C"));
    }

    void participantsFillEveryNameBoxInFileOrder() {
        // 甲 in code page 932 shows as Unicode and keeps its bytes.
        Start(std::string(kConfigured) + "[Participant]\r\nA=0\r\nB=5\r\n\x8D\x62=-3\r\n\r\n");
        QVERIFY(boxes->Shown().isEmpty());
        for (QComboBox* box : frm()->NameBoxes) {
            QCOMPARE(Items(box), (QStringList{"", "A", "B", "甲"}));
            QCOMPARE(box->currentIndex(), -1);
            QCOMPARE(box->itemData(3).toByteArray(), QByteArray("\x8D\x62"));
        }
    }

    void exitCommandsCloseOnlyOnYes_data() {
        QTest::addColumn<bool>("byMenuKey");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        for (bool byMenuKey : {false, true}) {
            const char* via = byMenuKey ? "Ctrl+X " : "button ";
            QTest::addRow("%sno", via) << byMenuKey << int(BoxAnswer::No) << false;
            QTest::addRow("%sclosed box", via) << byMenuKey << int(BoxAnswer::None) << false;
            QTest::addRow("%syes", via) << byMenuKey << int(BoxAnswer::Yes) << true;
        }
    }

    void exitCommandsCloseOnlyOnYes() {
        QFETCH(bool, byMenuKey);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        Start(kConfigured);
        QSignalSpy closed(frm(), &TfrmMAIN::Closed);
        boxes->Queue(static_cast<BoxAnswer>(answer));
        if (byMenuKey) {
            frm()->PointEdits[1]->setFocus();
            QTest::keyClick(frm()->PointEdits[1], Qt::Key_X, Qt::ControlModifier);
            ExpectShown(BoxKind::Confirmation, "アプリケーションを終了しますか？",
                        BoxButtons::YesNo);
            QCOMPARE(frm()->PointEdits[1]->text(), QString("0")); // nothing was cut
        } else {
            QTest::mouseClick(frm()->btnEnd, Qt::LeftButton);
            ExpectShown(BoxKind::Confirmation, "『雀望録』を終了しますか？", BoxButtons::YesNo);
        }
        QCOMPARE(closed.count(), closes ? 1 : 0);
        QCOMPARE(frm()->isVisible(), !closes);
    }

    void ctrlCInAPointBoxClearsOnlyWhenTheItemIsEnabled() {
        Start(kConfigured);
        QApplication::clipboard()->setText("before");
        QLineEdit* points = frm()->PointEdits[2];
        points->setText("42300");
        points->setFocus();
        points->selectAll();
        QTest::keyClick(points, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        QCOMPARE(points->text(), QString("42300"));

        frm()->N5->setEnabled(true);
        QTest::keyClick(points, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        QCOMPARE(points->text(), QString("0"));
        QVERIFY(!frm()->N5->isEnabled());
    }

    void ctrlFAndCtrlODoNothing() {
        Start(kConfigured);
        frm()->PointEdits[1]->setFocus();
        for (Qt::Key key : {Qt::Key_F, Qt::Key_O})
            QTest::keyClick(frm()->PointEdits[1], key, Qt::ControlModifier);
        QVERIFY(boxes->Shown().isEmpty());
        QVERIFY(frm()->isVisible());
        QCOMPARE(frm()->PointEdits[1]->text(), QString("0"));
    }

    void aPlayerSeatedElsewhereIsRefused() {
        Start(std::string(kConfigured) + "[Participant]\r\nA=0\r\nB=0\r\n\r\n",
              std::string("[") + kKey + "]\r\nA=700\r\n\r\n");
        Seat(1, 1);
        QCOMPARE(frm()->TotalLabels[1]->text(), QString("¥700"));
        boxes->Queue(BoxAnswer::Ok);
        Seat(3, 1);
        ExpectShown(BoxKind::Warning, "同じ名前が選択されています。", BoxButtons::Ok);
        QCOMPARE(frm()->NameBoxes[3]->currentIndex(), -1);
        QCOMPARE(frm()->TotalLabels[3]->text(), QString("¥0"));
        QCOMPARE(frm()->SeatResults[3].DayTotal, 0);
        QCOMPARE(frm()->NameBoxes[1]->currentIndex(), 1);
        QCOMPARE(frm()->TotalLabels[1]->text(), QString("¥700"));
        // The blank entry may stand in several seats.
        Seat(2, 0);
        Seat(4, 0);
        QVERIFY(boxes->Shown().isEmpty());
    }

    void typingSelectsANameExceptInTheFirstBox_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("inOpenList");
        QTest::addRow("b") << Qt::KeyboardModifiers() << false;
        QTest::addRow("Shift+B") << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
        QTest::addRow("b in the open list") << Qt::KeyboardModifiers() << true;
        QTest::addRow("Shift+B in the open list")
            << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    }

    void typingSelectsANameExceptInTheFirstBox() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, inOpenList);
        Start(std::string(kConfigured) + "[Participant]\r\nA=0\r\nB=0\r\n\r\n",
              std::string("[") + kKey + "]\r\nB=25\r\n\r\n");
        const auto type = [&](QComboBox* box) {
            box->setFocus();
            if (!inOpenList) {
                QTest::keyClick(box, Qt::Key_B, modifiers);
                return;
            }
            box->showPopup();
            QTRY_VERIFY(box->view()->isVisible());
            QTest::keyClick(box->view(), Qt::Key_B, modifiers);
            QTest::keyClick(box->view(), Qt::Key_Return);
            if (box->view()->isVisible())
                QTest::keyClick(box->view(), Qt::Key_Escape);
            QTRY_VERIFY(!box->view()->isVisible());
        };
        type(frm()->NameBoxes[1]);
        // Enter in the open list takes the highlighted entry, the blank one.
        QCOMPARE(frm()->NameBoxes[1]->currentIndex(), inOpenList ? 0 : -1);
        type(frm()->NameBoxes[2]);
        QCOMPARE(frm()->NameBoxes[2]->currentIndex(), 2);
        QCOMPARE(frm()->TotalLabels[2]->text(), QString("¥25")); // the change event ran
    }

    void theWheelTurnsOnlyTheFocusedBox() {
        Start(std::string(kConfigured) + "[Participant]\r\nA=0\r\nB=0\r\n\r\n",
              std::string("[") + kKey + "]\r\nA=40\r\n\r\n");
        frm()->PointEdits[1]->setFocus();
        Wheel(frm()->NameBoxes[2]);
        Wheel(frm()->ShugiBoxes[3]);
        QCOMPARE(frm()->NameBoxes[2]->currentIndex(), -1);
        QCOMPARE(frm()->TotalLabels[2]->text(), QString("¥0"));
        QCOMPARE(frm()->ShugiBoxes[3]->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), frm()->PointEdits[1]);

        frm()->NameBoxes[2]->setFocus();
        Wheel(frm()->NameBoxes[2]);
        Wheel(frm()->NameBoxes[2]);
        QCOMPARE(frm()->NameBoxes[2]->currentIndex(), 1);
        QCOMPARE(frm()->TotalLabels[2]->text(), QString("¥40")); // the change event ran
        frm()->ShugiBoxes[3]->setFocus();
        Wheel(frm()->ShugiBoxes[3]);
        QCOMPARE(frm()->ShugiBoxes[3]->currentText(), QString("1"));
    }

    void seatingAPlayerShowsTheDaySheetTotal() {
        Start(std::string(kConfigured) + "[Participant]\r\nA=0\r\nB=0\r\n\r\n",
              std::string("[2003/11/07_20:00_Back]\r\nB=999\r\n\r\n[") + kKey +
                  "]\r\nA=-1500\r\n\r\n");
        frm()->btnDelete->setEnabled(true); // as after a booked game
        Seat(2, 1);
        QCOMPARE(frm()->TotalLabels[2]->text(), QString("¥-1500"));
        QCOMPARE(frm()->SeatResults[2].DayTotal, -1500);
        QVERIFY(!frm()->btnDelete->isEnabled());
        // Only this run's day sheet counts.
        Seat(3, 2);
        QCOMPARE(frm()->TotalLabels[3]->text(), QString("¥0"));
        // Read afresh from disk at every change.
        dir->Write("Day.ini", std::string("[") + kKey + "]\r\nA=-1500\r\nB=40\r\n\r\n");
        Seat(3, 0);
        QCOMPARE(frm()->TotalLabels[3]->text(), QString("¥0"));
        Seat(3, 2);
        QCOMPARE(frm()->TotalLabels[3]->text(), QString("¥40"));
    }

    void reseatingTheLastGamesPlayerRestoresTheTotal() {
        Start(std::string(kConfigured) + "[Participant]\r\nA=0\r\nB=0\r\n\r\n",
              std::string("[") + kKey + "]\r\nA=300\r\n\r\n");
        Seat(1, 1);
        // As after a booked game with A in seat 1.
        frm()->SeatResults[1].Name = "A";
        frm()->btnDelete->setEnabled(true);

        Seat(1, 0);
        QCOMPARE(frm()->TotalLabels[1]->text(), QString("¥0"));
        QCOMPARE(frm()->SeatResults[1].DayTotal, 0);
        QVERIFY(frm()->btnDelete->isEnabled());

        Seat(1, 1);
        QCOMPARE(frm()->TotalLabels[1]->text(), QString("¥300"));
        QCOMPARE(frm()->SeatResults[1].DayTotal, 300);
        QVERIFY(frm()->btnDelete->isEnabled());
    }

    void clearCommandsResetTheRowAndDisableOnlyThemselves_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::addRow("button") << false;
        QTest::addRow("menu") << true;
    }

    void clearCommandsResetTheRowAndDisableOnlyThemselves() {
        QFETCH(bool, byMenu);
        Start(std::string(kConfigured) + "[Participant]\r\nA=0\r\n\r\n",
              std::string("[") + kKey + "]\r\nA=300\r\n\r\n");
        Seat(1, 1);
        for (int seat = 1; seat <= 4; ++seat) {
            frm()->PointEdits[seat]->setText("25000");
            frm()->ShugiBoxes[seat]->setCurrentIndex(3);
            frm()->AmountLabels[seat]->setText("¥123");
        }
        frm()->btnClear->setEnabled(true);
        frm()->N5->setEnabled(true);
        frm()->btnDelete->setEnabled(true);

        if (byMenu)
            frm()->N5->trigger();
        else
            QTest::mouseClick(frm()->btnClear, Qt::LeftButton);

        for (int seat = 1; seat <= 4; ++seat) {
            QCOMPARE(frm()->PointEdits[seat]->text(), QString("0"));
            QCOMPARE(frm()->ShugiBoxes[seat]->currentIndex(), 0);
            QCOMPARE(frm()->AmountLabels[seat]->text(), QString("¥0"));
        }
        QCOMPARE(frm()->btnClear->isEnabled(), byMenu);
        QCOMPARE(frm()->N5->isEnabled(), !byMenu);
        QVERIFY(frm()->btnDelete->isEnabled());
        QCOMPARE(frm()->NameBoxes[1]->currentIndex(), 1);
        QCOMPARE(frm()->TotalLabels[1]->text(), QString("¥300"));
    }

    void anErrorInAHandlerShowsTheErrorBox() {
        Start(kConfigured);
        boxes->Queue(BoxAnswer::Ok);
        frm()->Run([] { throw EConvertError("'abc' は整数ではありません"); });
        // The title follows the running executable, this test program.
        QCOMPARE(boxes->Shown().front().title, QString("main_window_tests"));
        ExpectShown(BoxKind::Error, "'abc' は整数ではありません.", BoxButtons::Ok);
        QVERIFY(frm()->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
