// What the add-participant dialog shows and does with the text; which names
// are refused is the evening's (tests/evening).
#include "ProgramFixture.h"

#include "ui/AddParticipantDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QWindow>

namespace {

// The tests compare PlayerDate.ini with this text byte for byte, so the CRLF line ends and the
// blank line that closes the section are part of what is checked.
const std::string kRules = "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n";

// Builds the expected file as well as the starting one. The lines bring their own CRLF:
// "X=100\r\n" gives "[Participant]\r\nX=100\r\n\r\n" after the rules, and the last CRLF is the
// blank line that closes the section.
std::string withParticipants(const std::string& lines) {
    return kRules + "[Participant]\r\n" + lines + "\r\n";
}

} // namespace

class AddParticipantDialogTest : public ProgramFixture {
    Q_OBJECT

private:
    // Looked up again on each call and not kept, so the same helper serves before the dialog is
    // open, after it is closed and when it is opened a second time.
    AddParticipantDialog* dialog() const { return findWindow<AddParticipantDialog>(); }
    QLineEdit* nameEdit() const { return child<QLineEdit>(dialog(), "nameEdit"); }
    QPushButton* button(const char* name) const { return child<QPushButton>(dialog(), name); }

    // 参加者追加(&A) from the main window.
    void open() {
        action("addParticipantAction")->trigger();
        // A check that fails in a helper returns from the helper alone; the test function that
        // called it runs on.
        QVERIFY(waitActive(dialog()));
    }

    // Types a name (as setText: QTest cannot type Japanese) and presses 追加,
    // answering the one box that follows.
    void add(const QString& typed, BoxKind kind, const QString& message) {
        nameEdit()->setText(typed);
        // The answer has to be queued before the click: the box comes up while the click is still
        // being handled, and the script must have its reply by then.
        boxes_->Queue(BoxAnswer::Yes);
        QTest::mouseClick(button("addButton"), Qt::LeftButton);
        expectShown(kind, message, BoxButtons::Yes);
        // Accepted or refused, the focus has to be back in the edit box, so that the next name can
        // be typed without the mouse.
        QCOMPARE(QApplication::focusWidget(), nameEdit());
    }

    // Compares the name boxes of the four seats, entry by entry and in order. The names are the
    // text on screen, the bytes are the item data in the file's encoding: 甲 is shown as such but
    // carried as 8D 62, its code page 932 form. The first pair is the blank entry, empty in both
    // lists.
    void expectNames(const QStringList& names, const QList<QByteArray>& bytes) {
        for (int seat = 1; seat <= 4; ++seat) {
            QStringList items;
            QList<QByteArray> data;
            for (int i = 0; i < nameBox(seat)->count(); ++i) {
                items << nameBox(seat)->itemText(i);
                data << nameBox(seat)->itemData(i).toByteArray();
            }
            QCOMPARE(items, names);
            QCOMPARE(data, bytes);
        }
    }

private slots:
    void init() { setUpFixture(); }
    void cleanup() { tearDownFixture(); }

    void ctrlAOpensTheDialogWithTheFocusInTheEditBox() {
        start(kRules);
        // Ctrl+A goes to the menu, not to the edit box's select-all.
        pointEdit(1)->setFocus();
        // Sent to the point edit itself, which has the focus and would take Ctrl+A as select-all;
        // its selection is checked to be empty further down.
        QTest::keyClick(pointEdit(1), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(dialog() != nullptr);
        QVERIFY(waitActive(dialog()));
        expectModal(dialog());
        QCOMPARE(QApplication::focusWidget(), nameEdit());
        QVERIFY(pointEdit(1)->selectedText().isEmpty());

        QCOMPARE(dialog()->windowTitle(), QString("参加者追加"));
        QCOMPARE(dialog()->size(), QSize(233, 81));
        QCOMPARE(button("addButton")->text(), QString("追加"));
        QCOMPARE(button("closeButton")->text(), QString("閉じる"));
        for (QPushButton* button : {button("addButton"), button("closeButton")}) {
            // The caption needs 8 pixels to spare within the button's width, or a wider font would
            // cut it off in this fixed-size dialog.
            QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) <= button->width() - 8);
            QVERIFY(dialog()->rect().contains(button->geometry()));
            QVERIFY(!button->isDefault());
        }
        QVERIFY(dialog()->rect().contains(nameEdit()->geometry()));
        // Tab order, round from 追加.
        QStringList order;
        // The starting button is not counted, so it has to come up third: that shows the ring
        // closes after exactly three tab stops. Widgets in the chain that Tab does not reach are
        // stepped over.
        QWidget* widget = button("addButton");
        while (order.size() < 3) {
            widget = widget->nextInFocusChain();
            if (widget->focusPolicy() & Qt::TabFocus)
                order << widget->objectName();
        }
        QCOMPARE(order, (QStringList{"closeButton", "nameEdit", "addButton"}));
    }

    // The refused name stays selected: typing the right one replaces it.
    void typingAfterARefusalReplacesTheRefusedName() {
        start(kRules);
        open();
        add("a=b", BoxKind::Warning, "名前に「=」は入力できません。");
        QCOMPARE(nameEdit()->selectedText(), QString("a=b"));
        // Typed as keys, not with setText, because only keys act on the selection: "ab" replaces
        // the selected "a=b", while without a selection it would be added to it.
        QTest::keyClicks(QApplication::focusWidget(), "ab");
        QCOMPARE(nameEdit()->text(), QString("ab"));
        add(nameEdit()->text(), BoxKind::Information, "参加者を追加しました。");
        expectNames({"", "ab"}, {"", "ab"});
    }

    void aRegisteredNameIsOfferedAtOnceAndTheTextEmptied() {
        start(kRules);
        open();
        // The ideographic spaces on both sides are dropped before the name is stored, so the file
        // gets the two bytes of 甲 and a starting total of 0.
        add("\u3000甲\u3000", BoxKind::Information, "参加者を追加しました。");
        QCOMPARE(dir_->Read("PlayerDate.ini"), withParticipants("\x8D\x62=0\r\n"));
        expectNames({"", "甲"}, {"", "\x8D\x62"});
        QCOMPARE(nameEdit()->text(), QString());
        expectModal(dialog());
    }

    void aRefusedNameIsEmptiedOrKeptToBeCorrected_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("textAfter");
        // An ideographic and an ordinary space together still count as no name. In this row and
        // the next nothing typed is worth correcting, so the edit box is emptied.
        QTest::addRow("empty") << "\u3000 "
                               << "追加参加者名を入力してください。"
                               << "";
        QTest::addRow("registered") << "X"
                                    << "同じ名前の人がすでに登録されています。"
                                    << "";
        // "=" parts name and total in a line of the file. Here and in the Hangul row, whose
        // characters code page 932 lacks, the text stays for correction.
        QTest::addRow("equals sign") << "a=b"
                                     << "名前に「=」は入力できません。"
                                     << "a=b";
        QTest::addRow("hangul") << "한국"
                                << "名前に登録できない文字が含まれています。"
                                << "한국";
    }

    void aRefusedNameIsEmptiedOrKeptToBeCorrected() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, textAfter);
        start(withParticipants("X=100\r\n"));
        open();
        add(typed, BoxKind::Warning, message);
        QCOMPARE(nameEdit()->text(), textAfter);
        // A refusal must leave the file as it was, byte for byte, and the name boxes without a new
        // entry.
        QCOMPARE(dir_->Read("PlayerDate.ini"), withParticipants("X=100\r\n"));
        expectNames({"", "X"}, {"", "X"});
    }

    void twoNamesInARowKeepTheSeatedPlayers() {
        start(withParticipants("X=100\r\nY=-100\r\n"));
        // The second number is an index in the name box, where 0 is the blank entry: seat 1 gets Y
        // and seat 3 gets X.
        seatPlayer(1, 2);
        seatPlayer(3, 1);
        open();
        add("B", BoxKind::Information, "参加者を追加しました。");
        add("甲", BoxKind::Information, "参加者を追加しました。");
        expectNames({"", "X", "Y", "B", "甲"}, {"", "X", "Y", "B", "\x8D\x62"});
        // New names go to the end of the list, so indexes 2 and 1 still mean Y and X after two
        // additions. Seats 2 and 4 had no selection (-1) and must not gain one when their lists
        // change.
        const int selected[] = {2, -1, 1, -1};
        for (int seat = 1; seat <= 4; ++seat)
            QCOMPARE(nameBox(seat)->currentIndex(), selected[seat - 1]);
    }

    void closingKeepsTheTypedText_data() {
        QTest::addColumn<bool>("fromOutside");
        QTest::addRow("閉じる") << false;
        QTest::addRow("window manager") << true;
    }

    void closingKeepsTheTypedText() {
        QFETCH(bool, fromOutside);
        start(kRules);
        pointEdit(3)->setFocus();
        open();
        nameEdit()->setText("half typed");
        if (fromOutside) {
            // Goes to the native window's handle, the way a close request from the window system
            // arrives, and so passes by the dialog's own button.
            QCloseEvent event;
            QCoreApplication::sendEvent(dialog()->windowHandle(), &event);
        } else {
            QTest::mouseClick(button("closeButton"), Qt::LeftButton);
        }
        QVERIFY(boxes_->Shown().isEmpty());
        QVERIFY(!dialog()->isVisible());
        QVERIFY(mainWindowTakesInput());
        QVERIFY(waitActive(mainWindow_.get()));
        // The focus returns to the control that had it before the dialog opened, which is why seat
        // 3's edit was focused first.
        QCOMPARE(QApplication::focusWidget(), pointEdit(3));
        QCOMPARE(dir_->Read("PlayerDate.ini"), kRules);

        open();
        // Closing without adding keeps the text for the next opening, whichever way the dialog was
        // closed.
        QCOMPARE(nameEdit()->text(), QString("half typed"));
    }

    void aSaveThatFailsChangesNeitherTheBoxesNorTheText() {
        start(withParticipants("X=100\r\n"));
        open();
        nameEdit()->setText("Newcomer");
        // Set after the start and the opening, so that the save behind the click is what meets the
        // read-only error.
        ops_.Reset({1}, EROFS);
        // This box is answered with OK and reports an error, so the test clicks by itself instead
        // of going through add(), which expects a box with the Yes button.
        boxes_->Queue(BoxAnswer::Ok);
        QTest::mouseClick(button("addButton"), Qt::LeftButton);
        QCOMPARE(boxes_->Shown().size(), 1);
        QCOMPARE(boxes_->Shown().front().kind, BoxKind::Error);
        QCOMPARE(boxes_->Shown().front().text, "ファイル " + QString::fromStdString(dir_->Dir()) +
                                                   "PlayerDate.ini を作成できません.");
        boxes_->ClearShown();
        QCOMPARE(nameEdit()->text(), QString("Newcomer"));
        // The name may be offered only once it is on disk: a name in the boxes without a line in
        // the file would be lost at the next start.
        expectNames({"", "X"}, {"", "X"});
        QCOMPARE(dir_->Read("PlayerDate.ini"), withParticipants("X=100\r\n"));
    }
};

QTEST_MAIN(AddParticipantDialogTest)
#include "AddParticipantDialogTest.moc"
