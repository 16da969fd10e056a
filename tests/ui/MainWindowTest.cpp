#include "ProgramFixture.h"

#include "ui/AddParticipantDialog.h"
#include "ui/GameGridWindow.h"
#include "ui/ReportWindow.h"
#include "ui/RuleDialog.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenu>
#include <QSignalSpy>

#include <functional>

namespace {

const char* const kConfigured = "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n";
const std::string kFourPlayers =
    std::string(kConfigured) + "[Participant]\r\nA=0\r\nB=0\r\nC=0\r\nD=0\r\n\r\n";

} // namespace

class MainWindowTest : public ProgramFixture {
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

    void PlayOneGame() {
        SeatPlayers({1, 2, 3, 4});
        Enter({"40000", "30000", "20000", "10000"});
        Calculate();
        boxes->ClearShown();
    }

private slots:
    void init() { SetUpFixture(); }
    void cleanup() { TearDownFixture(); }

    void startUpAsksForRulesWhereNoneAreInForce_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addRow("first start") << ""
                                     << "初回起動のためルールを設定してください。";
        QTest::addRow("unusable stored rules")
            << "[Rule]\r\nRate=-5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n"
            << "保存されているルールが正しくないため、ルールを設定し直してください。";
    }

    void startUpAsksForRulesWhereNoneAreInForce() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        boxes->Queue(BoxAnswer::Yes);
        Start(file.toStdString());
        ExpectShown(BoxKind::Information, message, BoxButtons::Yes);
        for (int seat = 1; seat <= 4; ++seat) {
            QCOMPARE(Items(NameBox(seat)), QStringList{""});
            QCOMPARE(NameBox(seat)->currentIndex(), -1);
        }
        boxes->Queue(BoxAnswer::Ok);
        QTest::mouseClick(InMain<QPushButton>("startButton"), Qt::LeftButton);
        ExpectShown(BoxKind::Warning, "初回起動です。ルールを設定してください。", BoxButtons::Ok);
        QCOMPARE(dir->Exists("PlayerDate.ini"), !file.isEmpty());
        QVERIFY(!dir->Exists("Day.ini"));
    }

    void initialStateOfTheMainWindow() {
        Start(kConfigured);
        QCOMPARE(mainWindow->windowTitle(), QString("点数変換"));
        QCOMPARE(mainWindow->centralWidget()->size(), QSize(506, 159));
        for (int seat = 1; seat <= 4; ++seat) {
            QCOMPARE(PointEdit(seat)->text(), QString("0"));
            QCOMPARE(ShugiBox(seat)->currentText(), QString("0"));
            QCOMPARE(ShugiBox(seat)->count(), 21);
        }
        QCOMPARE(Labels("amountLabel"), (QStringList{"¥0", "¥0", "¥0", "¥0"}));
        QCOMPARE(Labels("totalLabel"), (QStringList{"¥0", "¥0", "¥0", "¥0"}));
        QVERIFY(InMain<QPushButton>("startButton")->isEnabled());
        QVERIFY(!InMain<QPushButton>("clearButton")->isEnabled());
        QVERIFY(!InMain<QPushButton>("takeBackButton")->isEnabled());
        QVERIFY(!Action("clearAction")->isEnabled());
        QVERIFY(Action("todaySubtotalAction")->isEnabled());
        QVERIFY(!Action("versionAction")->isEnabled());
        QCOMPARE(Action("versionAction")->text(), QString("Ver1.0.2"));
        QCOMPARE(Action("clearAction")->shortcut(), QKeySequence("Ctrl+C"));
        QVERIFY(boxes->Shown().isEmpty());
    }

    void participantsFillEveryNameBoxInFileOrder() {
        // 甲 in code page 932 shows as Unicode and keeps its bytes.
        Start(std::string(kConfigured) + "[Participant]\r\nA=0\r\nB=5\r\n\x8D\x62=-3\r\n\r\n");
        for (int seat = 1; seat <= 4; ++seat) {
            QCOMPARE(Items(NameBox(seat)), (QStringList{"", "A", "B", "甲"}));
            QCOMPARE(NameBox(seat)->currentIndex(), -1);
            QCOMPARE(NameBox(seat)->itemData(3).toByteArray(), QByteArray("\x8D\x62"));
        }
    }

    // The side windows do not exist before their first opening; each is made
    // once and opened again as it was left.
    void sideWindowsAreMadeOnTheirFirstOpening() {
        Start(kFourPlayers);
        QVERIFY(FindWindows<CaptionedSideWindow>().isEmpty());

        struct Opening {
            const char* action;
            std::function<QWidget*()> window;
            BoxAnswer closeAnswer;
        };
        const Opening openings[] = {
            {"ruleAction", [] { return FindWindow<RuleDialog>(); }, BoxAnswer::Yes},
            {"addParticipantAction", [] { return FindWindow<AddParticipantDialog>(); },
             BoxAnswer::None},
            {"todaySubtotalAction", [] { return FindWindow<ReportWindow>("todayReport"); },
             BoxAnswer::None},
            {"gameGridAction", [] { return FindWindow<GameGridWindow>(); }, BoxAnswer::None},
            {"subtotalHistoryAction", [] { return FindWindow<ReportWindow>("historyReport"); },
             BoxAnswer::None},
            {"grandTotalAction", [] { return FindWindow<ReportWindow>("totalReport"); },
             BoxAnswer::None},
        };
        int made = 0;
        for (const Opening& opening : openings) {
            QVERIFY(opening.window() == nullptr);
            for (int time = 1; time <= 2; ++time) {
                Action(opening.action)->trigger();
                QWidget* window = opening.window();
                QVERIFY2(window != nullptr && window->isVisible(), opening.action);
                QCOMPARE(FindWindows<CaptionedSideWindow>().size(), made + 1);
                if (opening.closeAnswer != BoxAnswer::None)
                    boxes->Queue(opening.closeAnswer);
                QCloseEvent close;
                QCoreApplication::sendEvent(window->windowHandle(), &close);
                QVERIFY(!window->isVisible());
                boxes->ClearShown();
            }
            ++made;
        }
        QVERIFY(MainWindowTakesInput());
    }

    // 終了, Ctrl+X and a close from outside (the window manager's close box,
    // Alt+F4): each asks its question and closes only on はい.
    // What a screen reader names: each seat's boxes by seat and row, the
    // command buttons by their captions.
    void controlsHaveJapaneseAccessibleNames() {
        Start(kConfigured);
        QList<std::pair<QString, QString>> named = {
            {"startButton", "計算開始"},
            {"clearButton", "クリア"},
            {"takeBackButton", "削除"},
            {"exitButton", "終了"},
        };
        for (int seat = 1; seat <= 4; ++seat) {
            const QString n = QString::number(seat);
            named << std::pair{"nameBox" + n, n + "人目の名前"}
                  << std::pair{"pointEdit" + n, n + "人目の点数"}
                  << std::pair{"shugiBox" + n, n + "人目の祝儀"};
        }
        for (const auto& [objectName, name] : named) {
            QAccessibleInterface* control =
                QAccessible::queryAccessibleInterface(InMain(objectName));
            // Qt on Linux names a combo box by its entry; its description reads the name.
            const QAccessible::Text text = control->role() == QAccessible::ComboBox
                                               ? QAccessible::Description
                                               : QAccessible::Name;
            QCOMPARE(control->text(text), name);
        }
    }

    // Each side window reads as a dialog, and every box, list and edit box
    // in it has a name.
    void sideWindowsAreDialogsWithNamedControls() {
        Start(kConfigured);
        for (const char* action : {"ruleAction", "addParticipantAction", "todaySubtotalAction",
                                   "gameGridAction", "subtotalHistoryAction", "grandTotalAction"}) {
            Action(action)->trigger();
            QWidget* window = QApplication::activeModalWidget();
            if (window == nullptr)
                window = FindWindow<GameGridWindow>();
            QVERIFY2(window != nullptr && window->isVisible(), action);
            QCOMPARE(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Dialog);
            for (QWidget* control : window->findChildren<QWidget*>()) {
                const QAccessible::Role role =
                    QAccessible::queryAccessibleInterface(control)->role();
                if (role != QAccessible::CheckBox && role != QAccessible::EditableText &&
                    role != QAccessible::List && role != QAccessible::Tree &&
                    role != QAccessible::PushButton)
                    continue;
                QVERIFY2(!QAccessible::queryAccessibleInterface(control)
                              ->text(QAccessible::Name)
                              .isEmpty(),
                         qPrintable(QString(action) + " " + control->objectName()));
            }
            if (QString(action) == "ruleAction") {
                QCOMPARE(QAccessible::queryAccessibleInterface(Child(window, "rateEdit"))
                             ->text(QAccessible::Name),
                         QString("レート"));
                QCOMPARE(QAccessible::queryAccessibleInterface(Child(window, "umaBox4"))
                             ->text(QAccessible::Name),
                         QString("ウマ なし"));
            }
            window->hide();
        }
    }

    void exitCommandsCloseOnlyOnYes_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        for (const char* via : {"button", "Ctrl+X", "window manager"}) {
            QTest::addRow("%s no", via) << via << int(BoxAnswer::No) << false;
            QTest::addRow("%s closed box", via) << via << int(BoxAnswer::None) << false;
            QTest::addRow("%s yes", via) << via << int(BoxAnswer::Yes) << true;
        }
    }

    void exitCommandsCloseOnlyOnYes() {
        QFETCH(QString, via);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        Start(kConfigured);
        PointEdit(2)->setText("42300");
        QSignalSpy closed(mainWindow.get(), &MainWindow::closed);
        boxes->Queue(static_cast<BoxAnswer>(answer));
        if (via == "Ctrl+X") {
            PointEdit(1)->setFocus();
            QTest::keyClick(PointEdit(1), Qt::Key_X, Qt::ControlModifier);
            ExpectShown(BoxKind::Confirmation, "アプリケーションを終了しますか？",
                        BoxButtons::YesNo);
            QCOMPARE(PointEdit(1)->text(), QString("0")); // nothing was cut
        } else if (via == "button") {
            QTest::mouseClick(InMain<QPushButton>("exitButton"), Qt::LeftButton);
            ExpectShown(BoxKind::Confirmation, "『雀望録』を終了しますか？", BoxButtons::YesNo);
        } else {
            // Sent to the native window, a close arrives as the window manager's.
            QCloseEvent close;
            QCoreApplication::sendEvent(mainWindow->windowHandle(), &close);
            ExpectShown(BoxKind::Confirmation, "『雀望録』を終了しますか？", BoxButtons::YesNo);
        }
        QCOMPARE(closed.count(), closes ? 1 : 0);
        QCOMPARE(mainWindow->isVisible(), !closes);
        // The typed entry row stays until the window closes.
        QCOMPARE(PointEdit(2)->text(), QString("42300"));
    }

    void ctrlCInAPointBoxClearsOnlyWhenTheItemIsEnabled() {
        Start(kFourPlayers);
        QApplication::clipboard()->setText("before");
        QLineEdit* points = PointEdit(2);
        points->setText("42300");
        points->setFocus();
        points->selectAll();
        QTest::keyClick(points, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        QCOMPARE(points->text(), QString("42300"));

        PlayOneGame();
        points->setFocus();
        QTest::keyClick(points, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        QCOMPARE(points->text(), QString("0"));
        QVERIFY(!Action("clearAction")->isEnabled());
    }

    // Keys no menu item is bound to stay the edit box's own.
    void ctrlVStillPastesInAPointBox() {
        Start(kConfigured);
        QApplication::clipboard()->setText("42300");
        PointEdit(3)->setFocus();
        PointEdit(3)->selectAll();
        QTest::keyClick(PointEdit(3), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(PointEdit(3)->text(), QString("42300"));
        QVERIFY(boxes->Shown().isEmpty());
    }

    // Alt and a menu's letter open it from an edit box.
    void accessKeysOpenTheMenu() {
        Start(kConfigured);
        PointEdit(1)->setFocus();
        QTest::keyClick(PointEdit(1), Qt::Key_F, Qt::AltModifier);
        auto* fileMenu = InMain<QMenu>("fileMenu");
        QTRY_COMPARE(QApplication::activePopupWidget(), fileMenu);
        QTest::keyClick(fileMenu, Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }

    void ctrlFAndCtrlODoNothing() {
        Start(kConfigured);
        PointEdit(1)->setFocus();
        for (Qt::Key key : {Qt::Key_F, Qt::Key_O})
            QTest::keyClick(PointEdit(1), key, Qt::ControlModifier);
        QVERIFY(boxes->Shown().isEmpty());
        QVERIFY(mainWindow->isVisible());
        QCOMPARE(PointEdit(1)->text(), QString("0"));
    }

    void aPlayerSeatedElsewhereIsRefused() {
        Start(std::string(kConfigured) + "[Participant]\r\nA=0\r\nB=0\r\n\r\n",
              std::string("[") + kKey + "]\r\nA=700\r\n\r\n");
        Seat(1, 1);
        boxes->Queue(BoxAnswer::Ok);
        Seat(3, 1);
        ExpectShown(BoxKind::Warning, "同じ名前が選択されています。", BoxButtons::Ok);
        QCOMPARE(NameBox(3)->currentIndex(), -1);
        QCOMPARE(NameBox(1)->currentIndex(), 1);
        QCOMPARE(Labels("totalLabel"), (QStringList{"¥700", "¥0", "¥0", "¥0"}));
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
        type(NameBox(1));
        // Enter in the open list takes the highlighted entry, the blank one.
        QCOMPARE(NameBox(1)->currentIndex(), inOpenList ? 0 : -1);
        type(NameBox(2));
        QCOMPARE(NameBox(2)->currentIndex(), 2);
        QCOMPARE(Labels("totalLabel")[1], QString("¥25")); // the evening seated B
    }

    void theWheelTurnsOnlyTheFocusedBox() {
        Start(std::string(kConfigured) + "[Participant]\r\nA=0\r\nB=0\r\n\r\n",
              std::string("[") + kKey + "]\r\nA=40\r\n\r\n");
        PointEdit(1)->setFocus();
        Wheel(NameBox(2));
        Wheel(ShugiBox(3));
        QCOMPARE(NameBox(2)->currentIndex(), -1);
        QCOMPARE(Labels("totalLabel")[1], QString("¥0"));
        QCOMPARE(ShugiBox(3)->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), PointEdit(1));

        NameBox(2)->setFocus();
        Wheel(NameBox(2));
        Wheel(NameBox(2));
        QCOMPARE(NameBox(2)->currentIndex(), 1);
        QCOMPARE(Labels("totalLabel")[1], QString("¥40")); // the evening seated A
        ShugiBox(3)->setFocus();
        Wheel(ShugiBox(3));
        QCOMPARE(ShugiBox(3)->currentText(), QString("1"));
    }

    void clearCommandsResetTheRowAndDisableOnlyThemselves_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::addRow("button") << false;
        QTest::addRow("menu") << true;
    }

    void clearCommandsResetTheRowAndDisableOnlyThemselves() {
        QFETCH(bool, byMenu);
        Start(kFourPlayers);
        PlayOneGame();
        const QStringList totals = Labels("totalLabel");
        Enter({"25000", "25000", "25000", "25000"}, {3, 3, 3, 3});

        if (byMenu)
            Action("clearAction")->trigger();
        else
            QTest::mouseClick(InMain<QPushButton>("clearButton"), Qt::LeftButton);

        for (int seat = 1; seat <= 4; ++seat) {
            QCOMPARE(PointEdit(seat)->text(), QString("0"));
            QCOMPARE(ShugiBox(seat)->currentIndex(), 0);
            QCOMPARE(NameBox(seat)->currentIndex(), seat);
        }
        QCOMPARE(Labels("amountLabel"), (QStringList{"¥0", "¥0", "¥0", "¥0"}));
        QCOMPARE(Labels("totalLabel"), totals);
        QCOMPARE(InMain<QPushButton>("clearButton")->isEnabled(), byMenu);
        QCOMPARE(Action("clearAction")->isEnabled(), !byMenu);
        QVERIFY(InMain<QPushButton>("takeBackButton")->isEnabled());
    }

    void anErrorInACommandShowsTheErrorBoxTitledAfterTheProgram() {
        Start(kFourPlayers);
        SeatPlayers({1, 2, 3, 4});
        Enter({"42300", "abc", "18200", "8500"});
        boxes->Queue(BoxAnswer::Ok);
        QTest::mouseClick(InMain<QPushButton>("startButton"), Qt::LeftButton);
        // The title follows the running executable, this test program.
        QCOMPARE(boxes->Shown().front().title, QString("main_window_tests"));
        ExpectShown(BoxKind::Error, "'abc' は整数ではありません.", BoxButtons::Ok);
        QVERIFY(mainWindow->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
