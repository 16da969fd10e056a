/*
 * Drives the main window through simulated clicks, keys and wheel turns, then checks its widgets,
 * its message boxes and the files on disk. A test starts the program on settings text of its own,
 * with an optional day section for totals already won. Message boxes are scripted: the answer is
 * queued before the step that raises the box, and expectShown() afterwards compares what was
 * shown. Tests that need a finished game go through playOneGame(), which also leaves the clear and
 * take-back commands enabled.
 */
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

// Rules without players: enough for a start that shows no message box, with nobody to pick in the
// name boxes. As a plain pointer it has to be wrapped in std::string before more text can be added
// with +.
const char* const kConfigured = "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n";
// Name-box entries follow the file, after a blank at 0, so 1 to 4 are A to D here.
const std::string kFourPlayers =
    std::string(kConfigured) + "[Participant]\r\nA=0\r\nB=0\r\nC=0\r\nD=0\r\n\r\n";

} // namespace

// QtTest finds tests through the meta-object, so a new test has to be a private slot. A slot with
// the same name plus _data fills the table that the test reads with QFETCH, and the test then runs
// once per row.
class MainWindowTest : public ProgramFixture {
    Q_OBJECT

private:
    // Keeps the blank entry, so a position in the returned list equals the index that
    // currentIndex() reports.
    QStringList items(const QComboBox* box) const {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

    // A turn of the mouse wheel over a widget, one notch towards the user.
    static void wheel(QWidget* widget) {
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        // Qt counts wheel turns in eighths of a degree, so 120 is one notch of 15 degrees. The
        // negative sign means towards the user, which moves a combo box to its next entry.
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent() delivers before it returns, so the event may live on the stack and the
        // caller can check the result at once.
        QApplication::sendEvent(widget, &event);
    }

    // Needs at least four participants in the start data. Player n ends up in seat n, which the
    // clear test relies on when it compares name-box indexes with seat numbers. The recorded boxes
    // are dropped so that a later check sees just its own.
    void playOneGame() {
        seatPlayers({1, 2, 3, 4});
        enter({"40000", "30000", "20000", "10000"});
        calculate();
        boxes_->ClearShown();
    }

private slots:
    // QtTest runs init() before and cleanup() after each test, and around each row of a
    // table-driven one. The program itself is not started here, because the tests need different
    // files.
    void init() { setUpFixture(); }
    void cleanup() { tearDownFixture(); }

    void startUpAsksForRulesWhereNoneAreInForce_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addRow("first start") << ""
                                     << "初回起動のためルールを設定してください。";
        // Differs from kConfigured in the negative rate alone, so the rate is what makes these
        // rules unusable.
        QTest::addRow("unusable stored rules")
            << "[Rule]\r\nRate=-5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n"
            << "保存されているルールが正しくないため、ルールを設定し直してください。";
    }

    void startUpAsksForRulesWhereNoneAreInForce() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        // Queued before start(), because the box already appears while the program is starting.
        boxes_->Queue(BoxAnswer::Yes);
        start(file.toStdString());
        expectShown(BoxKind::Information, message, BoxButtons::Yes);
        for (int seat = 1; seat <= 4; ++seat) {
            QCOMPARE(items(nameBox(seat)), QStringList{""});
            // -1 means that nothing is selected, which is not the same as the blank entry at index
            // 0.
            QCOMPARE(nameBox(seat)->currentIndex(), -1);
        }
        // Without rules the start button must warn instead of calculating.
        boxes_->Queue(BoxAnswer::Ok);
        QTest::mouseClick(inMain<QPushButton>("startButton"), Qt::LeftButton);
        expectShown(BoxKind::Warning, "初回起動です。ルールを設定してください。", BoxButtons::Ok);
        // Neither box may cause a file to be written: the first row still has no PlayerDate.ini,
        // and the second has just the one it was started with.
        QCOMPARE(dir_->Exists("PlayerDate.ini"), !file.isEmpty());
        QVERIFY(!dir_->Exists("Day.ini"));
    }

    void initialStateOfTheMainWindow() {
        start(kConfigured);
        QCOMPARE(mainWindow_->windowTitle(), QString("点数変換"));
        QCOMPARE(mainWindow_->centralWidget()->size(), QSize(506, 159));
        for (int seat = 1; seat <= 4; ++seat) {
            QCOMPARE(pointEdit(seat)->text(), QString("0"));
            QCOMPARE(shugiBox(seat)->currentText(), QString("0"));
            // Zero plus a positive and a negative entry for each size up to ten: 1 + 2 * 10 = 21.
            QCOMPARE(shugiBox(seat)->count(), 21);
        }
        QCOMPARE(labels("amountLabel"), (QStringList{"¥0", "¥0", "¥0", "¥0"}));
        QCOMPARE(labels("totalLabel"), (QStringList{"¥0", "¥0", "¥0", "¥0"}));
        QVERIFY(inMain<QPushButton>("startButton")->isEnabled());
        // Clear and take back have nothing to act on until a game has been calculated.
        QVERIFY(!inMain<QPushButton>("clearButton")->isEnabled());
        QVERIFY(!inMain<QPushButton>("takeBackButton")->isEnabled());
        QVERIFY(!action("clearAction")->isEnabled());
        QVERIFY(action("todaySubtotalAction")->isEnabled());
        QVERIFY(!action("versionAction")->isEnabled());
        QCOMPARE(action("versionAction")->text(), QString("Ver1.0.2"));
        QCOMPARE(action("clearAction")->shortcut(), QKeySequence("Ctrl+C"));
        QVERIFY(boxes_->Shown().isEmpty());
    }

    // The order is that of the lines in [Participant], whatever the amounts: 0, 5 and -3 stay in
    // that order behind the blank.
    void participantsFillEveryNameBoxInFileOrder() {
        // 甲 in code page 932 shows as Unicode and keeps its bytes.
        start(std::string(kConfigured) + "[Participant]\r\nA=0\r\nB=5\r\n\x8D\x62=-3\r\n\r\n");
        for (int seat = 1; seat <= 4; ++seat) {
            QCOMPARE(items(nameBox(seat)), (QStringList{"", "A", "B", "甲"}));
            QCOMPARE(nameBox(seat)->currentIndex(), -1);
            // The caption is converted to Unicode, so the original bytes of the name have to be
            // carried separately as item data.
            QCOMPARE(nameBox(seat)->itemData(3).toByteArray(), QByteArray("\x8D\x62"));
        }
    }

    // The side windows do not exist before their first opening; each is made
    // once and opened again as it was left.
    void sideWindowsAreMadeOnTheirFirstOpening() {
        start(kFourPlayers);
        QVERIFY(findWindows<CaptionedSideWindow>().isEmpty());

        // The window is given as a function because it does not exist yet when the table is built;
        // the lookup has to run again after the opening. closeAnswer is None where closing needs
        // no queued answer.
        struct Opening {
            const char* action;
            std::function<QWidget*()> window;
            BoxAnswer closeAnswer;
        };
        const Opening openings[] = {
            {"ruleAction", [] { return findWindow<RuleDialog>(); }, BoxAnswer::Yes},
            {"addParticipantAction", [] { return findWindow<AddParticipantDialog>(); },
             BoxAnswer::None},
            {"todaySubtotalAction", [] { return findWindow<ReportWindow>("todayReport"); },
             BoxAnswer::None},
            {"gameGridAction", [] { return findWindow<GameGridWindow>(); }, BoxAnswer::None},
            {"subtotalHistoryAction", [] { return findWindow<ReportWindow>("historyReport"); },
             BoxAnswer::None},
            {"grandTotalAction", [] { return findWindow<ReportWindow>("totalReport"); },
             BoxAnswer::None},
        };
        // Counts the windows made in earlier rounds. Both openings of a round expect made + 1, so
        // a second opening that built another window would fail.
        int made = 0;
        for (const Opening& opening : openings) {
            // Opening the earlier windows must not have created this one as a side effect.
            QVERIFY(opening.window() == nullptr);
            for (int time = 1; time <= 2; ++time) {
                // trigger() has to return while the window is still open, even for a modal one, or
                // the visibility check below could not run.
                action(opening.action)->trigger();
                QWidget* window = opening.window();
                QVERIFY2(window != nullptr && window->isVisible(), opening.action);
                QCOMPARE(findWindows<CaptionedSideWindow>().size(), made + 1);
                if (opening.closeAnswer != BoxAnswer::None)
                    boxes_->Queue(opening.closeAnswer);
                QCloseEvent close;
                // Sent to the native window, so the close takes the path of the title bar's close
                // box, including the question that the rule dialog asks.
                QCoreApplication::sendEvent(window->windowHandle(), &close);
                QVERIFY(!window->isVisible());
                boxes_->ClearShown();
            }
            ++made;
        }
        // A modal window left open would still block the main window here.
        QVERIFY(mainWindowTakesInput());
    }

    // 終了, Ctrl+X and a close from outside (the window manager's close box,
    // Alt+F4): each asks its question and closes only on はい.
    // What a screen reader names: each seat's boxes by seat and row, the
    // command buttons by their captions.
    void controlsHaveJapaneseAccessibleNames() {
        start(kConfigured);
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
                QAccessible::queryAccessibleInterface(inMain(objectName));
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
        start(kConfigured);
        for (const char* actionName :
             {"ruleAction", "addParticipantAction", "todaySubtotalAction", "gameGridAction",
              "subtotalHistoryAction", "grandTotalAction"}) {
            action(actionName)->trigger();
            // The game grid is not modal, so it is not found this way and is looked up by type
            // instead.
            QWidget* window = QApplication::activeModalWidget();
            if (window == nullptr)
                window = findWindow<GameGridWindow>();
            QVERIFY2(window != nullptr && window->isVisible(), actionName);
            QCOMPARE(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Dialog);
            // findChildren() searches the whole tree and also returns helper widgets such as
            // viewports, hence the filter on roles that a user operates.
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
                         qPrintable(QString(actionName) + " " + control->objectName()));
            }
            if (QString(actionName) == "ruleAction") {
                QCOMPARE(QAccessible::queryAccessibleInterface(child(window, "rateEdit"))
                             ->text(QAccessible::Name),
                         QString("レート"));
                QCOMPARE(QAccessible::queryAccessibleInterface(child(window, "umaBox4"))
                             ->text(QAccessible::Name),
                         QString("ウマ なし"));
            }
            // Hiding sends no close event, so the rule dialog does not ask its closing question.
            // It also ends the modal state, so the next round does not pick up this window again.
            window->hide();
        }
    }

    // Three ways to close times three answers give nine rows. The answer travels through the table
    // as an int and is cast back in the test.
    void exitCommandsCloseOnlyOnYes_data() {
        QTest::addColumn<QString>("via");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        for (const char* via : {"button", "Ctrl+X", "window manager"}) {
            QTest::addRow("%s no", via) << via << int(BoxAnswer::No) << false;
            // A question box closed without a choice counts as No.
            QTest::addRow("%s closed box", via) << via << int(BoxAnswer::None) << false;
            QTest::addRow("%s yes", via) << via << int(BoxAnswer::Yes) << true;
        }
    }

    void exitCommandsCloseOnlyOnYes() {
        QFETCH(QString, via);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        start(kConfigured);
        // Typed in so that the last check can tell whether asking the question disturbed the entry
        // row.
        pointEdit(2)->setText("42300");
        // A spy counts from its construction on, so it has to exist before the command runs.
        QSignalSpy closed(mainWindow_.get(), &MainWindow::closed);
        boxes_->Queue(static_cast<BoxAnswer>(answer));
        if (via == "Ctrl+X") {
            // The focus is in an edit box on purpose: Ctrl+X would cut there by default, and the
            // program's exit command has to win. Its question is worded differently from that of
            // the button and the window manager.
            pointEdit(1)->setFocus();
            QTest::keyClick(pointEdit(1), Qt::Key_X, Qt::ControlModifier);
            expectShown(BoxKind::Confirmation, "アプリケーションを終了しますか？",
                        BoxButtons::YesNo);
            QCOMPARE(pointEdit(1)->text(), QString("0")); // nothing was cut
        } else if (via == "button") {
            QTest::mouseClick(inMain<QPushButton>("exitButton"), Qt::LeftButton);
            expectShown(BoxKind::Confirmation, "『雀望録』を終了しますか？", BoxButtons::YesNo);
        } else {
            // Sent to the native window, a close arrives as the window manager's.
            QCloseEvent close;
            QCoreApplication::sendEvent(mainWindow_->windowHandle(), &close);
            expectShown(BoxKind::Confirmation, "『雀望録』を終了しますか？", BoxButtons::YesNo);
        }
        QCOMPARE(closed.count(), closes ? 1 : 0);
        QCOMPARE(mainWindow_->isVisible(), !closes);
        // The typed entry row stays until the window closes.
        QCOMPARE(pointEdit(2)->text(), QString("42300"));
    }

    void ctrlCInAPointBoxClearsOnlyWhenTheItemIsEnabled() {
        start(kFourPlayers);
        // A marker: if the edit box handled Ctrl+C itself, the selected 42300 would replace it.
        QApplication::clipboard()->setText("before");
        QLineEdit* points = pointEdit(2);
        points->setText("42300");
        points->setFocus();
        points->selectAll();
        // No game has been calculated, so the clear item is disabled. The key must then do nothing
        // at all, neither clear nor fall back to copying.
        QTest::keyClick(points, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        QCOMPARE(points->text(), QString("42300"));

        // Enables the clear item, so the same key now resets the row.
        playOneGame();
        points->setFocus();
        QTest::keyClick(points, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        QCOMPARE(points->text(), QString("0"));
        QVERIFY(!action("clearAction")->isEnabled());
    }

    // Keys no menu item is bound to stay the edit box's own.
    void ctrlVStillPastesInAPointBox() {
        start(kConfigured);
        QApplication::clipboard()->setText("42300");
        pointEdit(3)->setFocus();
        // Selected so that the paste replaces the initial "0" instead of being joined to it, as in
        // "042300".
        pointEdit(3)->selectAll();
        QTest::keyClick(pointEdit(3), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(pointEdit(3)->text(), QString("42300"));
        QVERIFY(boxes_->Shown().isEmpty());
    }

    // Alt and a menu's letter open it from an edit box.
    void accessKeysOpenTheMenu() {
        start(kConfigured);
        pointEdit(1)->setFocus();
        QTest::keyClick(pointEdit(1), Qt::Key_F, Qt::AltModifier);
        auto* fileMenu = inMain<QMenu>("fileMenu");
        // The menu may need the event loop to appear, so the check polls instead of looking once.
        QTRY_COMPARE(QApplication::activePopupWidget(), fileMenu);
        // Closes the popup again so that it does not outlive the test.
        QTest::keyClick(fileMenu, Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }

    void ctrlFAndCtrlODoNothing() {
        start(kConfigured);
        pointEdit(1)->setFocus();
        // F opens the file menu with Alt; with Ctrl it must not.
        for (Qt::Key key : {Qt::Key_F, Qt::Key_O})
            QTest::keyClick(pointEdit(1), key, Qt::ControlModifier);
        QVERIFY(boxes_->Shown().isEmpty());
        QVERIFY(mainWindow_->isVisible());
        QCOMPARE(pointEdit(1)->text(), QString("0"));
    }

    void aPlayerSeatedElsewhereIsRefused() {
        // A has already won ¥700 this evening, so a seat that really holds A can be told by its
        // total from one that does not.
        start(std::string(kConfigured) + "[Participant]\r\nA=0\r\nB=0\r\n\r\n",
              std::string("[") + kKey + "]\r\nA=700\r\n\r\n");
        seatPlayer(1, 1);
        boxes_->Queue(BoxAnswer::Ok);
        // Seat 1 already holds entry 1, so seat 3 falls back to no selection (-1) and its total
        // stays at ¥0, while seat 1 keeps both player and total.
        seatPlayer(3, 1);
        expectShown(BoxKind::Warning, "同じ名前が選択されています。", BoxButtons::Ok);
        QCOMPARE(nameBox(3)->currentIndex(), -1);
        QCOMPARE(nameBox(1)->currentIndex(), 1);
        QCOMPARE(labels("totalLabel"), (QStringList{"¥700", "¥0", "¥0", "¥0"}));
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
        // The ¥25 shows that a typed choice really seats the player and does not merely move the
        // box to another entry.
        start(std::string(kConfigured) + "[Participant]\r\nA=0\r\nB=0\r\n\r\n",
              std::string("[") + kKey + "]\r\nB=25\r\n\r\n");
        const auto type = [&](QComboBox* box) {
            box->setFocus();
            if (!inOpenList) {
                QTest::keyClick(box, Qt::Key_B, modifiers);
                return;
            }
            // While the list is open it takes the keys, so they are sent to the view instead of
            // the box.
            box->showPopup();
            QTRY_VERIFY(box->view()->isVisible());
            QTest::keyClick(box->view(), Qt::Key_B, modifiers);
            QTest::keyClick(box->view(), Qt::Key_Return);
            // Escape is sent just in case Return has left the list open.
            if (box->view()->isVisible())
                QTest::keyClick(box->view(), Qt::Key_Escape);
            QTRY_VERIFY(!box->view()->isVisible());
        };
        type(nameBox(1));
        // Enter in the open list takes the highlighted entry, the blank one.
        QCOMPARE(nameBox(1)->currentIndex(), inOpenList ? 0 : -1);
        type(nameBox(2));
        // B is entry 2, behind the blank and A; Shift makes no difference.
        QCOMPARE(nameBox(2)->currentIndex(), 2);
        QCOMPARE(labels("totalLabel")[1], QString("¥25")); // the evening seated B
    }

    void theWheelTurnsOnlyTheFocusedBox() {
        start(std::string(kConfigured) + "[Participant]\r\nA=0\r\nB=0\r\n\r\n",
              std::string("[") + kKey + "]\r\nA=40\r\n\r\n");
        // Focus is put elsewhere first, so the wheel turns below hit boxes without focus. They
        // must neither change an entry nor draw the focus to themselves.
        pointEdit(1)->setFocus();
        wheel(nameBox(2));
        wheel(shugiBox(3));
        QCOMPARE(nameBox(2)->currentIndex(), -1);
        QCOMPARE(labels("totalLabel")[1], QString("¥0"));
        QCOMPARE(shugiBox(3)->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), pointEdit(1));

        nameBox(2)->setFocus();
        // Two notches are needed: the first goes from -1 to the blank entry 0, the second from 0
        // to A at 1.
        wheel(nameBox(2));
        wheel(nameBox(2));
        QCOMPARE(nameBox(2)->currentIndex(), 1);
        QCOMPARE(labels("totalLabel")[1], QString("¥40")); // the evening seated A
        shugiBox(3)->setFocus();
        wheel(shugiBox(3));
        QCOMPARE(shugiBox(3)->currentText(), QString("1"));
    }

    void clearCommandsResetTheRowAndDisableOnlyThemselves_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::addRow("button") << false;
        QTest::addRow("menu") << true;
    }

    void clearCommandsResetTheRowAndDisableOnlyThemselves() {
        QFETCH(bool, byMenu);
        start(kFourPlayers);
        playOneGame();
        const QStringList totals = labels("totalLabel");
        // Values other than the defaults, so that the reset is visible in each seat.
        enter({"25000", "25000", "25000", "25000"}, {3, 3, 3, 3});

        if (byMenu)
            action("clearAction")->trigger();
        else
            QTest::mouseClick(inMain<QPushButton>("clearButton"), Qt::LeftButton);

        for (int seat = 1; seat <= 4; ++seat) {
            QCOMPARE(pointEdit(seat)->text(), QString("0"));
            QCOMPARE(shugiBox(seat)->currentIndex(), 0);
            // The players stay seated; clearing concerns the points, shugi and amounts.
            QCOMPARE(nameBox(seat)->currentIndex(), seat);
        }
        QCOMPARE(labels("amountLabel"), (QStringList{"¥0", "¥0", "¥0", "¥0"}));
        QCOMPARE(labels("totalLabel"), totals);
        // The command that was used turns itself off and leaves its twin on: after a click the
        // button is disabled and the menu item enabled, after the menu it is the other way round.
        QCOMPARE(inMain<QPushButton>("clearButton")->isEnabled(), byMenu);
        QCOMPARE(action("clearAction")->isEnabled(), !byMenu);
        QVERIFY(inMain<QPushButton>("takeBackButton")->isEnabled());
    }

    void anErrorInACommandShowsTheErrorBoxTitledAfterTheProgram() {
        start(kFourPlayers);
        seatPlayers({1, 2, 3, 4});
        // One entry that is not a number among three good ones; the message has to quote it.
        enter({"42300", "abc", "18200", "8500"});
        boxes_->Queue(BoxAnswer::Ok);
        QTest::mouseClick(inMain<QPushButton>("startButton"), Qt::LeftButton);
        // The title follows the running executable, this test program.
        QCOMPARE(boxes_->Shown().front().title, QString("main_window_tests"));
        // Comes after the title check because expectShown() empties the record of shown boxes.
        expectShown(BoxKind::Error, "'abc' は整数ではありません.", BoxButtons::Ok);
        // A failed command must not end the program.
        QVERIFY(mainWindow_->isVisible());
    }
};

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in this .cpp; without it the meta-object would be missing at link time.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
