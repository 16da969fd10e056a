// What the add-participant dialog shows and does with the text; which names
// are refused is the evening's (tests/evening).
#include "ProgramFixture.h"

#include "ui/AddParticipantDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QWindow>

namespace {

const std::string kRules = "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n";

std::string WithParticipants(const std::string& lines) {
    return kRules + "[Participant]\r\n" + lines + "\r\n";
}

} // namespace

class AddParticipantDialogTest : public ProgramFixture {
    Q_OBJECT

private:
    AddParticipantDialog* dialog() const { return FindWindow<AddParticipantDialog>(); }
    QLineEdit* NameEdit() const { return Child<QLineEdit>(dialog(), "nameEdit"); }
    QPushButton* Button(const char* name) const { return Child<QPushButton>(dialog(), name); }

    // 参加者追加(&A) from the main window.
    void Open() {
        Action("addParticipantAction")->trigger();
        QVERIFY(WaitActive(dialog()));
    }

    // Types a name (as setText: QTest cannot type Japanese) and presses 追加,
    // answering the one box that follows.
    void Add(const QString& typed, BoxKind kind, const QString& message) {
        NameEdit()->setText(typed);
        boxes->Queue(BoxAnswer::Yes);
        QTest::mouseClick(Button("addButton"), Qt::LeftButton);
        ExpectShown(kind, message, BoxButtons::Yes);
        QCOMPARE(QApplication::focusWidget(), NameEdit());
    }

    void ExpectNames(const QStringList& names, const QList<QByteArray>& bytes) {
        for (int seat = 1; seat <= 4; ++seat) {
            QStringList items;
            QList<QByteArray> data;
            for (int i = 0; i < NameBox(seat)->count(); ++i) {
                items << NameBox(seat)->itemText(i);
                data << NameBox(seat)->itemData(i).toByteArray();
            }
            QCOMPARE(items, names);
            QCOMPARE(data, bytes);
        }
    }

private slots:
    void init() { SetUpFixture(); }
    void cleanup() { TearDownFixture(); }

    void ctrlAOpensTheDialogWithTheFocusInTheEditBox() {
        Start(kRules);
        // Ctrl+A goes to the menu, not to the edit box's select-all.
        PointEdit(1)->setFocus();
        QTest::keyClick(PointEdit(1), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(dialog() != nullptr);
        QVERIFY(WaitActive(dialog()));
        ExpectModal(dialog());
        QCOMPARE(QApplication::focusWidget(), NameEdit());
        QVERIFY(PointEdit(1)->selectedText().isEmpty());

        QCOMPARE(dialog()->windowTitle(), QString("参加者追加"));
        QCOMPARE(dialog()->size(), QSize(233, 81));
        QCOMPARE(Button("addButton")->text(), QString("追加"));
        QCOMPARE(Button("closeButton")->text(), QString("閉じる"));
        for (QPushButton* button : {Button("addButton"), Button("closeButton")}) {
            QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) <= button->width() - 8);
            QVERIFY(dialog()->rect().contains(button->geometry()));
            QVERIFY(!button->isDefault());
        }
        QVERIFY(dialog()->rect().contains(NameEdit()->geometry()));
        // Tab order, round from 追加.
        QStringList order;
        QWidget* widget = Button("addButton");
        while (order.size() < 3) {
            widget = widget->nextInFocusChain();
            if (widget->focusPolicy() & Qt::TabFocus)
                order << widget->objectName();
        }
        QCOMPARE(order, (QStringList{"closeButton", "nameEdit", "addButton"}));
    }

    // The refused name stays selected: typing the right one replaces it.
    void typingAfterARefusalReplacesTheRefusedName() {
        Start(kRules);
        Open();
        Add("a=b", BoxKind::Warning, "名前に「=」は入力できません。");
        QCOMPARE(NameEdit()->selectedText(), QString("a=b"));
        QTest::keyClicks(QApplication::focusWidget(), "ab");
        QCOMPARE(NameEdit()->text(), QString("ab"));
        Add(NameEdit()->text(), BoxKind::Information, "参加者を追加しました。");
        ExpectNames({"", "ab"}, {"", "ab"});
    }

    void aRegisteredNameIsOfferedAtOnceAndTheTextEmptied() {
        Start(kRules);
        Open();
        Add("\u3000甲\u3000", BoxKind::Information, "参加者を追加しました。");
        QCOMPARE(dir->Read("PlayerDate.ini"), WithParticipants("\x8D\x62=0\r\n"));
        ExpectNames({"", "甲"}, {"", "\x8D\x62"});
        QCOMPARE(NameEdit()->text(), QString());
        ExpectModal(dialog());
    }

    void aRefusedNameIsEmptiedOrKeptToBeCorrected_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("textAfter");
        QTest::addRow("empty") << "\u3000 "
                               << "追加参加者名を入力してください。"
                               << "";
        QTest::addRow("registered") << "X"
                                    << "同じ名前の人がすでに登録されています。"
                                    << "";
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
        Start(WithParticipants("X=100\r\n"));
        Open();
        Add(typed, BoxKind::Warning, message);
        QCOMPARE(NameEdit()->text(), textAfter);
        QCOMPARE(dir->Read("PlayerDate.ini"), WithParticipants("X=100\r\n"));
        ExpectNames({"", "X"}, {"", "X"});
    }

    void twoNamesInARowKeepTheSeatedPlayers() {
        Start(WithParticipants("X=100\r\nY=-100\r\n"));
        Seat(1, 2);
        Seat(3, 1);
        Open();
        Add("B", BoxKind::Information, "参加者を追加しました。");
        Add("甲", BoxKind::Information, "参加者を追加しました。");
        ExpectNames({"", "X", "Y", "B", "甲"}, {"", "X", "Y", "B", "\x8D\x62"});
        const int selected[] = {2, -1, 1, -1};
        for (int seat = 1; seat <= 4; ++seat)
            QCOMPARE(NameBox(seat)->currentIndex(), selected[seat - 1]);
    }

    void closingKeepsTheTypedText_data() {
        QTest::addColumn<bool>("fromOutside");
        QTest::addRow("閉じる") << false;
        QTest::addRow("window manager") << true;
    }

    void closingKeepsTheTypedText() {
        QFETCH(bool, fromOutside);
        Start(kRules);
        PointEdit(3)->setFocus();
        Open();
        NameEdit()->setText("half typed");
        if (fromOutside) {
            QCloseEvent event;
            QCoreApplication::sendEvent(dialog()->windowHandle(), &event);
        } else {
            QTest::mouseClick(Button("closeButton"), Qt::LeftButton);
        }
        QVERIFY(boxes->Shown().isEmpty());
        QVERIFY(!dialog()->isVisible());
        QVERIFY(MainWindowTakesInput());
        QVERIFY(WaitActive(mainWindow.get()));
        QCOMPARE(QApplication::focusWidget(), PointEdit(3));
        QCOMPARE(dir->Read("PlayerDate.ini"), kRules);

        Open();
        QCOMPARE(NameEdit()->text(), QString("half typed"));
    }

    void aSaveThatFailsChangesNeitherTheBoxesNorTheText() {
        Start(WithParticipants("X=100\r\n"));
        Open();
        NameEdit()->setText("Newcomer");
        ops.Reset({1}, EROFS);
        boxes->Queue(BoxAnswer::Ok);
        QTest::mouseClick(Button("addButton"), Qt::LeftButton);
        QCOMPARE(boxes->Shown().size(), 1);
        QCOMPARE(boxes->Shown().front().kind, BoxKind::Error);
        QCOMPARE(boxes->Shown().front().text, "ファイル " + QString::fromStdString(dir->Dir()) +
                                                  "PlayerDate.ini を作成できません.");
        boxes->ClearShown();
        QCOMPARE(NameEdit()->text(), QString("Newcomer"));
        ExpectNames({"", "X"}, {"", "X"});
        QCOMPARE(dir->Read("PlayerDate.ini"), WithParticipants("X=100\r\n"));
    }
};

QTEST_MAIN(AddParticipantDialogTest)
#include "AddParticipantDialogTest.moc"
