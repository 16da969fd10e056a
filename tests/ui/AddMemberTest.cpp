/*
 * Drives the dialog that adds a participant, through the real main window and a PlayerDate.ini in
 * a temporary directory. A test typically calls Start() with the bytes of the file, Open() to
 * bring up the dialog and Add() to type a name and answer the box that follows. It then compares
 * the effects: the box shown, the exact bytes of the file, and the names offered in the main
 * window. Message boxes are scripted, so answers must be queued before the click that raises the
 * box.
 */
#include "ui/AddMember.h"
#include "platform/qt/ScriptedMessageBoxes.h"
#include "support/TestFiles.h"
#include "support/TmpfsMount.h"
#include "ui/PointConversion.h"
#include "ui/WindowSet.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// The whole file in the form the program saves it, so a test can compare bytes after an add as
// well as after a refusal.
const std::string kRules = "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n";

// The added line end is the blank line that closes the section: "X=100\r\n" gives a file ending in
// "X=100\r\n\r\n".
std::string WithParticipants(const std::string& lines) {
    return kRules + "[Participant]\r\n" + lines + "\r\n";
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the slot named without it, and init and cleanup run around every row.
class AddMemberTest : public QObject {
    Q_OBJECT

private:
    // Each of these is used by those declared after it, so they are built from the top and torn
    // down from the bottom.
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<ScriptedMessageBoxes> boxes;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<WindowSet> windows;

    // Usable only after Start(), which builds the windows.
    TfrmMAIN* frm() const { return windows->forms.frmMAIN; }
    TfrmADDMember* add() const { return windows->forms.frmADDMember; }

    // Starts the program on these "PlayerDate.ini" bytes in `appDir`.
    void Start(const std::string& playerDate, const std::string& appDir = "") {
        // A directory passed in must end in "/", as the file name is simply appended.
        const std::string where = appDir.empty() ? dir->Dir() : appDir;
        // Written before the windows are built, since the name lists are filled from the file at
        // the start.
        WriteBytes(where + "PlayerDate.ini", playerDate);
        // The fixed clock keeps the runs independent of the real date and time.
        context = std::make_unique<AppContext>(AppContext{
            *boxes, where, "jansettle", [] { return LocalDateTime{2003, 11, 8, 9, 5, 30}; }});
        windows = std::make_unique<WindowSet>(*context);
        frm()->show();
        QApplication::setActiveWindow(frm());
        // In a helper a failed QVERIFY returns from the helper only: the test is marked as failed,
        // but its next lines still run.
        QVERIFY(QTest::qWaitForWindowActive(frm()));
    }

    // 参加者追加(&A) from the main window.
    void Open() {
        frm()->N4->trigger();
        QVERIFY(QTest::qWaitForWindowActive(add()));
    }

    // Types a name (as setText: QTest cannot type Japanese) and presses 追加,
    // answering the one box that follows.
    void Add(const QString& typed, BoxKind kind, const QString& message) {
        add()->edtAddName->setText(typed);
        // Queued before the click because the box is answered inside it; with an empty queue it
        // would be recorded as unexpected.
        boxes->Queue(BoxAnswer::Yes);
        QTest::mouseClick(add()->btnAdd, Qt::LeftButton);
        QCOMPARE(boxes->Shown().size(), 1);
        QCOMPARE(boxes->Shown().front().kind, kind);
        QCOMPARE(boxes->Shown().front().text, message);
        QCOMPARE(boxes->Shown().front().buttons, BoxButtons::Yes);
        // Emptied so that the next Add() in the same test again finds exactly one box.
        boxes->ClearShown();
        // The focus must be back in the edit box after a success and after a refusal alike, ready
        // for the next name.
        QCOMPARE(QApplication::focusWidget(), add()->edtAddName);
    }

    // Checks every name box for both the text shown and the item data, which holds the name as
    // code page 932 bytes. The lists given must include the empty entry at the top.
    void ExpectNames(const QStringList& names, const QList<QByteArray>& bytes) {
        for (QComboBox* box : frm()->NameBoxes) {
            QStringList items;
            QList<QByteArray> data;
            for (int i = 0; i < box->count(); ++i) {
                items << box->itemText(i);
                data << box->itemData(i).toByteArray();
            }
            QCOMPARE(items, names);
            QCOMPARE(data, bytes);
        }
    }

private slots:
    void init() {
        dir = std::make_unique<TempDir>();
        boxes = std::make_unique<ScriptedMessageBoxes>();
    }

    void cleanup() {
        // Catches a box the test did not foresee, even where the test itself compared nothing
        // about boxes.
        QVERIFY2(boxes->Unexpected().isEmpty(), qPrintable(boxes->Unexpected().join("; ")));
        // Reverse of the order of building: the windows use the context, the context uses the
        // boxes, and the directory goes last.
        windows.reset();
        context.reset();
        boxes.reset();
        dir.reset();
    }

    void ctrlAOpensTheDialogWithTheFocusInTheEditBox() {
        Start(kRules);
        QCOMPARE(add()->windowTitle(), QString("参加者追加"));
        QCOMPARE(add()->size(), QSize(233, 81));
        QCOMPARE(add()->btnAdd->text(), QString("追加"));
        QCOMPARE(add()->btnClose->text(), QString("閉じる"));
        for (QPushButton* button : {add()->btnAdd, add()->btnClose}) {
            // The caption must leave at least 8 pixels of the button's width free, so that it is
            // not cut off.
            QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) <= button->width() - 8);
            QVERIFY(add()->rect().contains(button->geometry()));
            QVERIFY(!button->isDefault());
        }
        QVERIFY(add()->rect().contains(add()->edtAddName->geometry()));
        // Tab order, round from 追加.
        QStringList order;
        // The focus chain also holds widgets that Tab skips, hence the test of the focus policy.
        // Starting behind btnAdd and collecting three stops must end at btnAdd again, which shows
        // that the round has no other stop.
        QWidget* widget = add()->btnAdd;
        while (order.size() < 3) {
            widget = widget->nextInFocusChain();
            if (widget->focusPolicy() & Qt::TabFocus)
                order << widget->objectName();
        }
        QCOMPARE(order, (QStringList{"btnClose", "edtAddName", "btnAdd"}));

        // Ctrl+A goes to the menu, not to the edit box's select-all.
        frm()->PointEdits[1]->setFocus();
        QTest::keyClick(frm()->PointEdits[1], Qt::Key_A, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowActive(add()));
        QVERIFY(add()->isVisible());
        // The main window is disabled as long as the dialog is open.
        QVERIFY(!frm()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), add()->edtAddName);
        QVERIFY(frm()->PointEdits[1]->selectedText().isEmpty());
    }

    // Columns: the text typed, the name as the main window shows it, and its bytes in the file.
    void trimmedNamesAreRegistered_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("stored");
        QTest::addRow("full-width spaces") << "\u3000abc\u3000"
                                           << "abc" << QByteArray("abc");
        QTest::addRow("ASCII and full-width spaces") << " \u3000abc\u3000 "
                                                     << "abc" << QByteArray("abc");
        QTest::addRow("mixed the other way") << "\u3000 abc \u3000"
                                             << "abc" << QByteArray("abc");
        // The control bytes are outermost here and are trimmed; one that lies behind a full-width
        // space is refused in a later test.
        QTest::addRow("control bytes at the ends") << "\t abc\u3000\n"
                                                   << "abc" << QByteArray("abc");
        QTest::addRow("inner space kept") << "a b"
                                          << "a b" << QByteArray("a b");
        // In code page 932 the three characters are 8D 62, 81 40 and 89 B3, so the full-width
        // space must survive as 81 40.
        QTest::addRow("inner full-width space kept")
            << "甲\u3000乙"
            << "甲\u3000乙" << QByteArray("\x8D\x62\x81\x40\x89\xB3");
        QTest::addRow("comma") << "a,b"
                               << "a,b" << QByteArray("a,b");
        QTest::addRow("bracket at one end only") << "[abc"
                                                 << "[abc" << QByteArray("[abc");
        // The second byte of ゾ (83 5D) equals an ASCII "]". A check of single bytes would take
        // this name for a section header; a check of characters sees only the opening bracket.
        QTest::addRow("trail byte 0x5D") << "[ゾ"
                                         << "[ゾ" << QByteArray("[\x83\x5D");
        // A semicolon starts a comment only at the front of a line.
        QTest::addRow("semicolon inside") << "a;b"
                                          << "a;b" << QByteArray("a;b");
    }

    void trimmedNamesAreRegistered() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, stored);
        Start(kRules);
        Open();
        Add(typed, BoxKind::Information, "参加者を追加しました。");
        // A newcomer is stored with 0 points, and the section is created behind the rules, as the
        // file had none.
        QCOMPARE(dir->Read("PlayerDate.ini"), WithParticipants(stored.toStdString() + "=0\r\n"));
        ExpectNames({"", shown}, {"", stored});
        QCOMPARE(add()->edtAddName->text(), QString());
        // The dialog stays open, and the main window disabled, so that another name can follow.
        QVERIFY(add()->isVisible());
        QVERIFY(!frm()->isEnabled());
    }

    void emptyNamesAreRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addRow("empty") << "";
        QTest::addRow("ASCII spaces") << "   ";
        QTest::addRow("full-width spaces") << "\u3000\u3000";
        // Tab and CR are at the very ends and go first; what is left is only spaces of both
        // widths, so this counts as empty and not as a control character.
        QTest::addRow("mixed with control bytes") << "\t \u3000 \u3000\r";
    }

    void emptyNamesAreRefused() {
        QFETCH(QString, typed);
        Start(kRules);
        Open();
        Add(typed, BoxKind::Warning, "追加参加者名を入力してください。");
        // A name that is only spaces is cleared away, unlike a name refused for its characters,
        // which stays.
        QCOMPARE(add()->edtAddName->text(), QString());
        QCOMPARE(dir->Read("PlayerDate.ini"), kRules);
        ExpectNames({""}, {""});
    }

    void registeredNamesAreRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addRow("same") << "abc";
        // Letter case does not make a new name: the file has "abc".
        QTest::addRow("other letter case") << "ABC";
        QTest::addRow("same after trimming") << "\u3000aBc ";
        // U+301C has no code page 932 form of its own: it becomes the bytes of
        // U+FF5E, which are registered already.
        QTest::addRow("wave dash") << "X\u301C";
        // This name is only in the file written after the start, so refusing it takes a fresh look
        // at the file when the button is pressed.
        QTest::addRow("registered since the start") << "late";
    }

    void registeredNamesAreRefused() {
        QFETCH(QString, typed);
        // 81 60 is U+FF5E in code page 932, so the second name is "X～".
        const std::string file = WithParticipants("abc=700\r\nX\x81\x60=-300\r\n");
        Start(file);
        // Written by another copy of the program after this one started.
        const std::string later = WithParticipants("abc=700\r\nX\x81\x60=-300\r\nlate=50\r\n");
        dir->Write("PlayerDate.ini", later);
        Open();
        Add(typed, BoxKind::Warning, "同じ名前の人がすでに登録されています。");
        QCOMPARE(add()->edtAddName->text(), QString());
        // The refusal must leave the other copy's file as it is, not put back the list read at the
        // start.
        QCOMPARE(dir->Read("PlayerDate.ini"), later);
        // "late" is missing from the lists: a refusal does not refresh them.
        ExpectNames({"", "abc", "X～"}, {"", "abc", "X\x81\x60"});
    }

    void namesTheFileCouldNotGiveBackAreRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString notInCodePage = "名前に登録できない文字が含まれています。";
        const QString control = "名前に制御文字は入力できません。";
        // The first "=" of a line ends the name, so a stored "a=b=0" would come back as the name
        // "a" with the value "b=0".
        QTest::addRow("equals sign") << "a=b"
                                     << "名前に「=」は入力できません。";
        // A stored ";abc=0" would be read as a comment and the name lost.
        QTest::addRow("leading semicolon") << ";abc"
                                           << "「;」で始まる名前は登録できません。";
        QTest::addRow("section header form") << "[abc]"
                                             << "「[」で始まり「]」で終わる名前は登録できません。";
        QTest::addRow("tab inside") << "a\tb" << control;
        // Trimming of control bytes stops at the full-width space, so the tab is still there when
        // the name is checked.
        QTest::addRow("control byte behind a full-width space") << "\u3000\tabc" << control;
        QTest::addRow("control byte before a trailing full-width space")
            << "abc\x01\u3000" << control;
        // Delete is refused even at the end, where the line feed of an earlier row is trimmed.
        QTest::addRow("delete") << "abc\x7f" << control;
        QTest::addRow("hangul") << "한국" << notInCodePage;
        QTest::addRow("emoji") << "abc😀" << notInCodePage;
        QTest::addRow("euro sign") << "€" << notInCodePage;
    }

    void namesTheFileCouldNotGiveBackAreRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Start(kRules);
        Open();
        Add(typed, BoxKind::Warning, message);
        // The text stays, to be corrected.
        QCOMPARE(add()->edtAddName->text(), typed);
        QCOMPARE(dir->Read("PlayerDate.ini"), kRules);
        ExpectNames({""}, {""});
    }

    // The refused name stays selected: typing the right one replaces it.
    void typingAfterARefusalReplacesTheRefusedName() {
        Start(kRules);
        Open();
        Add("a=b", BoxKind::Warning, "名前に「=」は入力できません。");
        QCOMPARE(add()->edtAddName->selectedText(), QString("a=b"));
        // The keys go to whichever widget has the focus. Were the old name not selected, the text
        // would become "a=bab" and the next Add() would be refused.
        QTest::keyClicks(QApplication::focusWidget(), "ab");
        // Add() sets the text it is given, so passing the box's own text keeps what the keys left
        // there.
        Add(add()->edtAddName->text(), BoxKind::Information, "参加者を追加しました。");
        ExpectNames({"", "ab"}, {"", "ab"});
    }

    void twoNamesInARowKeepTheSeatedPlayers() {
        Start(WithParticipants("X=100\r\nY=-100\r\n"));
        // Entry 0 is the empty name, so entry 2 is Y in seat 1 and entry 1 is X in seat 3.
        frm()->NameBoxes[1]->setCurrentIndex(2);
        frm()->NameBoxes[3]->setCurrentIndex(1);
        Open();
        Add("B", BoxKind::Information, "参加者を追加しました。");
        Add("甲", BoxKind::Information, "参加者を追加しました。");
        QCOMPARE(dir->Read("PlayerDate.ini"),
                 WithParticipants("X=100\r\nY=-100\r\nB=0\r\n\x8D\x62=0\r\n"));
        ExpectNames({"", "X", "Y", "B", "甲"}, {"", "X", "Y", "B", "\x8D\x62"});
        // Seats 1 to 4 in order, -1 for no selection. Refilling the lists after each add must
        // neither drop a seated player nor select one in an empty seat.
        const int selected[] = {2, -1, 1, -1};
        for (int seat = 1; seat <= 4; ++seat)
            QCOMPARE(frm()->NameBoxes[seat]->currentIndex(), selected[seat - 1]);
        // Adding participants must not create a Day.ini.
        QVERIFY(!QFile::exists(QString::fromStdString(dir->File("Day.ini"))));
    }

    void closingKeepsTheTypedText_data() {
        QTest::addColumn<bool>("fromOutside");
        QTest::addRow("閉じる") << false;
        QTest::addRow("window manager") << true;
    }

    void closingKeepsTheTypedText() {
        QFETCH(bool, fromOutside);
        Start(kRules);
        // Gives the main window a focus that can be recognised when the dialog closes.
        frm()->PointEdits[3]->setFocus();
        Open();
        add()->edtAddName->setText("half typed");
        if (fromOutside) {
            // A close by the window system reaches the QWindow, not the button, so the event is
            // sent there.
            QCloseEvent event;
            QCoreApplication::sendEvent(add()->windowHandle(), &event);
        } else {
            QTest::mouseClick(add()->btnClose, Qt::LeftButton);
        }
        // Closing with a half-typed name asks nothing.
        QVERIFY(boxes->Shown().isEmpty());
        QVERIFY(!add()->isVisible());
        QVERIFY(frm()->isEnabled());
        QVERIFY(QTest::qWaitForWindowActive(frm()));
        QCOMPARE(QApplication::focusWidget(), frm()->PointEdits[3]);
        QCOMPARE(dir->Read("PlayerDate.ini"), kRules);

        // Opening again must show the text left behind.
        Open();
        QCOMPARE(add()->edtAddName->text(), QString("half typed"));
    }

    void aSaveThatFailsChangesNeitherTheBoxesNorTheText() {
        // Lives inside the temporary directory and is unmounted when this function returns, before
        // cleanup removes that directory.
        TmpfsMount tmpfs(dir->Dir() + "mnt/", "size=64k");
        if (!tmpfs.Mounted())
            QSKIP(qPrintable("cannot mount a tmpfs here (" + QString::fromStdString(tmpfs.Error()) +
                             "); needs root"));
        Start(WithParticipants("X=100\r\n"), tmpfs.Path());
        // Only now, as Start() has to write PlayerDate.ini there first.
        QVERIFY(tmpfs.RemountReadOnly());
        Open();
        add()->edtAddName->setText("Newcomer");
        // Add() does not fit here: it queues Yes and expects a box with a Yes button, while this
        // error box takes Ok.
        boxes->Queue(BoxAnswer::Ok);
        QTest::mouseClick(add()->btnAdd, Qt::LeftButton);
        QCOMPARE(boxes->Shown().size(), 1);
        QCOMPARE(boxes->Shown().front().kind, BoxKind::Error);
        QCOMPARE(boxes->Shown().front().text, "ファイル " + QString::fromStdString(tmpfs.Path()) +
                                                  "PlayerDate.ini を作成できません.");
        // The name stays typed, so the user can try again without entering it anew.
        QCOMPARE(add()->edtAddName->text(), QString("Newcomer"));
        // The newcomer must not appear in the lists when the file did not take the name.
        ExpectNames({"", "X"}, {"", "X"});
        QCOMPARE(ReadBytes(tmpfs.Path() + "PlayerDate.ini"), WithParticipants("X=100\r\n"));
    }
};

// Supplies main() with a QApplication. The .moc is included below because the Q_OBJECT class is
// defined in a source file, not in a header.
QTEST_MAIN(AddMemberTest)
#include "AddMemberTest.moc"
