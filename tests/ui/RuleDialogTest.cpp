/*
 * Drives the rule dialog of a running program through its widgets and compares what it shows with
 * the bytes of "PlayerDate.ini" and the rules the evening holds. A test starts the program with
 * startOn, opens the dialog, edits it and clicks 反映 or 閉じる. The answers to message boxes are
 * queued before the click, because the boxes come up and are answered while the click is still
 * being handled. Shown boxes collect in the shared boxes_ until cleared, so a check that counts
 * them needs the list empty beforehand. Each opening reads the file again, 反映 stores to the file
 * and to the evening, and 閉じる leaves both as they were.
 */
#include "ProgramFixture.h"

#include "ui/RuleDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QWindow>

using namespace scoring;

namespace {

// The usual starting point: the dialog shows it as rate "5", shugi value "100", uma box 2 and oka
// box 1. First=1 keeps the first-start box away. Tests compare the whole file with these bytes to
// prove that nothing was written, so a change here also changes the expected values spelled out in
// the tests.
const char* const kConfigured = "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n";

} // namespace

// QtTest runs the private slots as tests, once per row where a slot of the same name ending in
// _data supplies rows. The helpers are therefore kept in the plain private section, where they are
// not taken for tests.
class RuleDialogTest : public ProgramFixture {
    Q_OBJECT

private:
    // Looked up afresh on each call rather than kept. The dialog is made by the main window at its
    // first opening, so whatever goes through here, inRule and the box and edit helpers included,
    // needs open() or Ctrl+R first.
    RuleDialog* rule() const { return findWindow<RuleDialog>(); }
    template <class Widget = QWidget> Widget* inRule(const QString& name) const {
        return child<Widget>(rule(), name);
    }
    // k runs from 1 to 4, where 4 is the "none" box; for okaBox below it is 1 for on and 2 for
    // off.
    QCheckBox* umaBox(int k) const { return inRule<QCheckBox>("umaBox" + QString::number(k)); }
    QCheckBox* okaBox(int k) const { return inRule<QCheckBox>("okaBox" + QString::number(k)); }
    QLineEdit* rateEdit() const { return inRule<QLineEdit>("rateEdit"); }
    QLineEdit* shugiValueEdit() const { return inRule<QLineEdit>("shugiValueEdit"); }

    // The checked boxes of a group as a string of indexes, "" for none.
    QString checked(const char* group, int boxes) const {
        // The indexes are appended in rising order, so boxes 1 and 4 checked give "14" whatever
        // order they were checked in. A result of one digit thus also proves that the other boxes
        // of the group are unchecked.
        QString checked;
        for (int k = 1; k <= boxes; ++k) {
            if (inRule<QCheckBox>(group + QString::number(k))->isChecked())
                checked += QString::number(k);
        }
        return checked;
    }
    QString checkedUma() const { return checked("umaBox", 4); }
    QString checkedOka() const { return checked("okaBox", 2); }

    // Starts the program on these "PlayerDate.ini" bytes ("" for no file),
    // answering the first-start box where there is one.
    void startOn(const std::string& playerDate) {
        // The program asks its first-start question when the file lacks First=1, which includes
        // having no file. The answer has to be queued before start(), since the box comes up
        // during it.
        const bool firstStart = playerDate.find("First=1") == std::string::npos;
        if (firstStart)
            boxes_->Queue(BoxAnswer::Yes);
        start(playerDate);
        // Clearing afterwards lets a test count only the boxes it causes itself.
        QCOMPARE(boxes_->Shown().size(), firstStart ? 1 : 0);
        boxes_->ClearShown();
    }

    // ルール(&R) from the main window.
    void open() {
        // Triggers the action directly, so it works wherever the focus is; the key itself is
        // tested with Ctrl+R below.
        action("ruleAction")->trigger();
        QVERIFY(rule()->isVisible());
        // QApplication::focusWidget() reports the focus of the active window, so tests that read
        // it right after open() depend on this wait.
        QVERIFY(waitActive(rule()));
    }

    void expectOpen() { expectModal(rule()); }

    void expectBackInMainWindow() {
        // rule() still finds the dialog here because closing hides it and does not destroy it;
        // that is also how it remembers its focus for the next opening.
        QVERIFY(!rule()->isVisible());
        // A hidden dialog is not enough: a real click on the main window's menu has to get
        // through, which shows that the modality has ended too.
        QVERIFY(mainWindowTakesInput());
        QVERIFY(mainWindow_->isVisible());
    }

    // Fills the dialog as a user would, the check boxes set as by the space bar.
    void enterRules(const QString& rate, const QString& hp, const QString& uma,
                    const QString& oka) {
        // Sets each box by itself, on if its digit occurs in the string and off if not. "23"
        // leaves boxes 2 and 3 checked together, a state that a click would reduce to one box, and
        // "" clears the group. So the result does not depend on what was checked before.
        rateEdit()->setText(rate);
        shugiValueEdit()->setText(hp);
        for (int k = 1; k <= 4; ++k)
            umaBox(k)->setChecked(uma.contains(QString::number(k)));
        for (int k = 1; k <= 2; ++k)
            okaBox(k)->setChecked(oka.contains(QString::number(k)));
    }

    void clickApply(BoxAnswer answer) {
        // For input the dialog accepts: expectShown wants exactly one box, the confirmation. Where
        // a warning or an error comes up, the tests queue and click for themselves.
        boxes_->Queue(answer);
        QTest::mouseClick(inRule<QPushButton>("applyButton"), Qt::LeftButton);
        expectShown(BoxKind::Confirmation, "設定変更を反映します。よろしいですか？",
                    BoxButtons::YesNo);
    }

private slots:
    // Both run around each row of a data-driven test as well, so every row gets a fresh folder and
    // a newly started program.
    void init() { setUpFixture(); }
    void cleanup() { tearDownFixture(); }

    void theDialogAndItsControls() {
        startOn(kConfigured);
        open();
        QCOMPARE(rule()->windowTitle(), QString("設定"));
        QCOMPARE(rule()->size(), QSize(409, 281));
        const std::pair<const char*, QString> captions[] = {
            {"umaCaption", "ウマ"},
            {"umaBox1", "５・１０　(4位→1位：1万点・3位→2位：5千点)"},
            {"umaBox2", "１・２　(4位→1位：2万点・3位→2位：1万点)"},
            {"umaBox3", "１・３　(4位→1位：3万点・3位→2位：1万点)"},
            {"umaBox4", "なし"},
            {"okaCaption", "オカ"},
            {"okaBox1", "あり（25000点持ち30000点返し）"},
            {"okaBox2", "なし（25000点持ち25000点返し）"},
            {"rateCaption", "レート"},
            {"shugiValueCaption", "祝儀 (1pt)"},
            {"applyButton", "反映"},
            {"closeButton", "閉じる"},
        };
        // The captions belong to labels, check boxes and push buttons, which share no base class
        // with a text() method, so the text is read through the property they all have.
        for (const auto& [name, caption] : captions) {
            QWidget* widget = inRule(name);
            const QVariant text = widget->property("text");
            QCOMPARE(text.toString(), caption);
            // Every caption is shown in full, inside the window.
            const int room =
                qobject_cast<QPushButton*>(widget) ? widget->width() - 8 : widget->width();
            // A button has 8 pixels less for its text, for its frame. For the others the size hint
            // is compared as well, as a check box needs width for its indicator beside the
            // caption.
            QVERIFY2(widget->fontMetrics().horizontalAdvance(caption) <= room, qPrintable(caption));
            if (qobject_cast<QPushButton*>(widget) == nullptr)
                QVERIFY2(widget->width() >= widget->sizeHint().width(), qPrintable(caption));
            QVERIFY2(rule()->rect().contains(widget->geometry()), qPrintable(caption));
        }
        for (const char* name : {"umaCaption", "okaCaption", "rateCaption", "shugiValueCaption"}) {
            QVERIFY(inRule<QLabel>(name)->font().bold());
            QCOMPARE(inRule<QLabel>(name)->font().pixelSize(), 16);
        }
        // A focused button clicks on Enter, but neither is the window's default.
        rateEdit()->setFocus();
        // The focus is in an edit box for this check because in a QDialog an auto-default button
        // counts as the default while it has the focus itself.
        QVERIFY(!inRule<QPushButton>("applyButton")->isDefault());
        QVERIFY(!inRule<QPushButton>("closeButton")->isDefault());

        // Tab order, round from 反映.
        const QStringList expected = {"closeButton",    "okaBox1",    "okaBox2",  "umaBox1",
                                      "umaBox3",        "umaBox2",    "rateEdit", "umaBox4",
                                      "shugiValueEdit", "applyButton"};
        // The focus chain is circular and also holds widgets that Tab does not stop at; these are
        // skipped. Starting after 反映, the tenth stop must be 反映 again, which shows that the round
        // is complete.
        QStringList order;
        QWidget* widget = inRule("applyButton");
        while (order.size() < expected.size()) {
            widget = widget->nextInFocusChain();
            if (widget->focusPolicy() & Qt::TabFocus)
                order << widget->objectName();
        }
        QCOMPARE(order, expected);
        // Closing asks for confirmation even with nothing edited, so an answer must be waiting.
        boxes_->Queue(BoxAnswer::Yes);
        rule()->closeWithoutApplying();
        boxes_->ClearShown();
    }

    // The focus is checked on both sides: the dialog keeps its own between openings, and the main
    // window gets back the point edit that had it before.
    void ctrlROpensTheDialogWithTheFocusOnApplyFirstThenWhereItWasLeft() {
        startOn(kConfigured);
        pointEdit(2)->setFocus();
        QTest::keyClick(pointEdit(2), Qt::Key_R, Qt::ControlModifier);
        QVERIFY(waitActive(rule()));
        expectOpen();
        QVERIFY(inRule("closeButton")->isEnabled());
        // Nothing has moved the focus since the dialog was made, so this is its initial place.
        QCOMPARE(QApplication::focusWidget(), inRule("applyButton"));

        // Clicking 閉じる gives it the focus, which it keeps for the next opening.
        boxes_->Queue(BoxAnswer::Yes);
        QTest::mouseClick(inRule<QPushButton>("closeButton"), Qt::LeftButton);
        // Nothing was edited in this opening, and 閉じる asks all the same.
        expectShown(BoxKind::Confirmation, "設定の変更を反映しません。よろしいですか？",
                    BoxButtons::YesNo);
        expectBackInMainWindow();
        QVERIFY(waitActive(mainWindow_.get()));
        QCOMPARE(QApplication::focusWidget(), pointEdit(2));

        open();
        QCOMPARE(QApplication::focusWidget(), inRule("closeButton"));
    }

    // While the dialog is open the main menu's keys are the edit boxes' own:
    // Ctrl+C copies, Ctrl+A selects, Ctrl+X cuts, and Ctrl+S asks nothing.
    void menuKeysAreEditKeysInTheDialogsEditBoxes() {
        startOn(kConfigured);
        open();
        // A known text in the clipboard makes a copy that did not happen visible: it would still
        // read "before" instead of "5".
        QApplication::clipboard()->setText("before");
        rateEdit()->setFocus();
        rateEdit()->setSelection(0, 1);
        QTest::keyClick(rateEdit(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("5"));
        shugiValueEdit()->setFocus();
        // Select all and cut work as a pair: Ctrl+A must select the whole "100" for Ctrl+X to
        // leave the field empty and "100" in the clipboard.
        QTest::keyClick(shugiValueEdit(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(shugiValueEdit()->selectedText(), QString("100"));
        QTest::keyClick(shugiValueEdit(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("100"));
        QCOMPARE(shugiValueEdit()->text(), QString());
        QTest::keyClick(shugiValueEdit(), Qt::Key_S, Qt::ControlModifier);
        // No box has come up, and the check after it shows that Ctrl+S has not left the dialog
        // either.
        QVERIFY(boxes_->Shown().isEmpty());
        expectModal(rule());
        boxes_->Queue(BoxAnswer::Yes);
        rule()->closeWithoutApplying();
        boxes_->ClearShown();
    }

    // The stored codes as the boxes show them: an uma code other than 1 to 3
    // is none, an oka other than 300 is off.
    void eachOpeningShowsWhatIsStored_data() {
        // Columns uma and oka hold box indexes as checked() returns them, not the stored codes:
        // Uma=7 shows as box "4" and Oka=280 as box "2". Missing keys show as 0 or none, and
        // Hp=abc reads as "0".
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("hp");
        QTest::addColumn<QString>("uma");
        QTest::addColumn<QString>("oka");
        QTest::addRow("no file") << ""
                                 << "0"
                                 << "0"
                                 << "4"
                                 << "2";
        QTest::addRow("uma 1, oka on") << "[Rule]\r\nRate=5\r\nHp=100\r\nUma=1\r\nOka=300\r\n\r\n"
                                       << "5"
                                       << "100"
                                       << "1"
                                       << "1";
        QTest::addRow("uma 2") << "[Rule]\r\nUma=2\r\nOka=250\r\n\r\n"
                               << "0"
                               << "0"
                               << "2"
                               << "2";
        QTest::addRow("uma 3") << "[Rule]\r\nUma=3\r\n\r\n"
                               << "0"
                               << "0"
                               << "3"
                               << "2";
        QTest::addRow("uma 0") << "[Rule]\r\nUma=0\r\n\r\n"
                               << "0"
                               << "0"
                               << "4"
                               << "2";
        QTest::addRow("uma 7, oka 280") << "[Rule]\r\nUma=7\r\nOka=280\r\n\r\n"
                                        << "0"
                                        << "0"
                                        << "4"
                                        << "2";
        QTest::addRow("values as stored") << "[Rule]\r\nRate=-3\r\nHp=abc\r\nUma=1\r\nOka=0\r\n\r\n"
                                          << "-3"
                                          << "0"
                                          << "1"
                                          << "2";
    }

    void eachOpeningShowsWhatIsStored() {
        QFETCH(QString, file);
        QFETCH(QString, rate);
        QFETCH(QString, hp);
        QFETCH(QString, uma);
        QFETCH(QString, oka);
        startOn(kConfigured);
        // Edits of an earlier opening, left by 閉じる.
        open();
        // No row expects any of these values, so a field that kept its edit from the earlier
        // opening would fail the comparison below.
        enterRules("77", "88", "123", "12");
        boxes_->Queue(BoxAnswer::Yes);
        inRule<QPushButton>("closeButton")->click();
        boxes_->ClearShown();

        // The file is changed while the program runs, so the values expected below can only come
        // from reading it again at this opening.
        const std::string bytes = file.toStdString();
        if (bytes.empty())
            std::remove(dir_->File("PlayerDate.ini").c_str());
        else
            dir_->Write("PlayerDate.ini", bytes);
        open();
        QCOMPARE(rateEdit()->text(), rate);
        QCOMPARE(shugiValueEdit()->text(), hp);
        QCOMPARE(checkedUma(), uma);
        QCOMPARE(checkedOka(), oka);
        // Most rows have no First=1, yet no box appears: the first-start question belongs to the
        // program's start, not to the opening of the dialog.
        QVERIFY(boxes_->Shown().isEmpty());
    }

    void aMouseReleaseSelectsOneBoxOfTheGroup() {
        startOn(kConfigured);
        open();
        // Uma=2 of the file is the state the clicks start from.
        QCOMPARE(checkedUma(), QString("2"));
        // Clicking the checked box leaves it checked.
        QTest::mouseClick(umaBox(2), Qt::LeftButton);
        QCOMPARE(checkedUma(), QString("2"));
        QTest::mouseClick(umaBox(4), Qt::LeftButton);
        QCOMPARE(checkedUma(), QString("4"));
        // Any button counts, and so does a release away from the box.
        QTest::mouseClick(umaBox(1), Qt::RightButton);
        // A plain QCheckBox ignores the right button, and also a release outside itself after a
        // press. Both choose a box here, so this is behaviour the program adds and a change to its
        // mouse handling must keep.
        QCOMPARE(checkedUma(), QString("1"));
        QTest::mousePress(umaBox(3), Qt::LeftButton);
        QTest::mouseRelease(umaBox(3), Qt::LeftButton, {}, QPoint(-50, -50));
        QCOMPARE(checkedUma(), QString("3"));

        QTest::mouseClick(okaBox(2), Qt::LeftButton);
        QCOMPARE(checkedOka(), QString("2"));
        QTest::mouseClick(okaBox(1), Qt::LeftButton);
        QCOMPARE(checkedOka(), QString("1"));

        // The space bar chooses a box as a click does: the others of its
        // group are unchecked, and the checked box stays checked.
        QTest::keyClick(umaBox(4), Qt::Key_Space);
        QTest::keyClick(okaBox(1), Qt::Key_Space);
        QCOMPARE(checkedUma(), QString("4"));
        QCOMPARE(checkedOka(), QString("1"));
        QVERIFY(boxes_->Shown().isEmpty());
    }

    // Tab to a box and press Space: the dialog shows that box alone checked
    // in its group, and 反映 stores what it shows.
    void theSpaceBarChoosesOneBoxOfItsGroup_data() {
        // tabs is the number of Tab presses from 反映 to the box: umaBox3 takes 5 and umaBox2 takes
        // 6, as the tab order has 3 before 2. A changed tab order needs new counts here and a new
        // list in theDialogAndItsControls.
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("uma");
        QTest::addColumn<QString>("oka");
        QTest::addColumn<int>("umaCode");
        QTest::addColumn<int>("okaCode");
        // From 反映, the tab order runs 閉じる, okaBox1, okaBox2, umaBox1,
        // umaBox3, umaBox2, rateEdit, umaBox4; the file holds uma 2, oka on.
        QTest::addRow("uma 1") << "umaBox1" << 4 << "1"
                               << "1" << 1 << 300;
        QTest::addRow("uma 2, already checked") << "umaBox2" << 6 << "2"
                                                << "1" << 2 << 300;
        QTest::addRow("uma 3") << "umaBox3" << 5 << "3"
                               << "1" << 3 << 300;
        QTest::addRow("no uma") << "umaBox4" << 8 << "4"
                                << "1" << 4 << 300;
        QTest::addRow("oka on, already checked") << "okaBox1" << 2 << "2"
                                                 << "1" << 2 << 300;
        QTest::addRow("oka off") << "okaBox2" << 3 << "2"
                                 << "2" << 2 << 250;
    }

    void theSpaceBarChoosesOneBoxOfItsGroup() {
        QFETCH(QString, box);
        QFETCH(int, tabs);
        QFETCH(QString, uma);
        QFETCH(QString, oka);
        QFETCH(int, umaCode);
        QFETCH(int, okaCode);
        startOn(kConfigured);
        open();
        inRule("applyButton")->setFocus();
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Checked before pressing Space, so that a wrong tab count fails here and not as a
        // puzzling box state.
        QCOMPARE(QApplication::focusWidget()->objectName(), box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(checkedUma(), uma);
        QCOMPARE(checkedOka(), oka);

        clickApply(BoxAnswer::Yes);
        expectBackInMainWindow();
        // The whole file is compared, so this also shows that Rate, Hp and First come through the
        // save unchanged.
        QCOMPARE(dir_->Read("PlayerDate.ini"),
                 "[Rule]\r\nRate=5\r\nHp=100\r\nUma=" + std::to_string(umaCode) +
                     "\r\nOka=" + std::to_string(okaCode) + "\r\nFirst=1\r\n\r\n");
        // The games that follow are settled with that uma (place 1 also holds oka).
        for (int place = 2; place <= 4; ++place)
            QCOMPARE(evening_->Rules().umaTable[place], UmaRow(umaCode)[place]);

        // The next opening shows what was stored.
        open();
        // Code 4 is what the "none" box stores; read back, it is a code other than 1 to 3 and so
        // shows as box 4 again.
        QCOMPARE(checkedUma(), uma);
        QCOMPARE(checkedOka(), oka);
    }

    // Which numbers are refused is the evening's; the dialog empties the
    // refused field to "0" and focuses it, and leaves both texts after an error.
    void numbersThatAreRefused_data() {
        // In the first row both numbers are bad, but only the rate is reported and "-1" stays: the
        // rate is checked first. The two rows with too large values are warnings as well, yet
        // their texts stay and only the focus moves. An empty focus column means that the focus is
        // not checked.
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("hp");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("rateAfter");
        QTest::addColumn<QString>("hpAfter");
        QTest::addColumn<QString>("focus");
        const int warning = int(BoxKind::Warning);
        const int error = int(BoxKind::Error);
        QTest::addRow("rate 0") << "0"
                                << "-1" << warning << "レートに0以下は入力できません。"
                                << "0"
                                << "-1"
                                << "rateEdit";
        QTest::addRow("shugi -1") << "1"
                                  << "-1" << warning << "祝儀にマイナス値は入力できません。"
                                  << "1"
                                  << "0"
                                  << "shugiValueEdit";
        QTest::addRow("rate and shugi value at the top")
            << "2147483647"
            << "2147483647" << warning << "レートが大きすぎます。198841以下の値を入力してください。"
            << "2147483647"
            << "2147483647"
            << "rateEdit";
        // The limit of the shugi value depends on the rate: at 198841, the highest rate allowed,
        // it is 84, so 85 is the first value refused.
        QTest::addRow("shugi value past the limit of its rate")
            << "198841"
            << "85" << warning << "祝儀が大きすぎます。このレートでは84以下の値を入力してください。"
            << "198841"
            << "85"
            << "shugiValueEdit";
        QTest::addRow("no code page 932 form") << "5"
                                               << "€1" << error << "'€1' は整数ではありません."
                                               << "5"
                                               << "€1"
                                               << "";
    }

    void numbersThatAreRefused() {
        QFETCH(QString, rate);
        QFETCH(QString, hp);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, rateAfter);
        QFETCH(QString, hpAfter);
        QFETCH(QString, focus);
        startOn(kConfigured);
        open();
        enterRules(rate, hp, "3", "2");
        // With the focus on 反映 beforehand, finding it in an edit box afterwards proves that the
        // dialog moved it.
        inRule("applyButton")->setFocus();
        boxes_->Queue(BoxAnswer::Ok);
        QTest::mouseClick(inRule<QPushButton>("applyButton"), Qt::LeftButton);
        // Exactly one box, the refusal, means that the numbers are checked before the confirmation
        // is asked.
        expectShown(BoxKind(kind), message, BoxButtons::Ok);
        QCOMPARE(rateEdit()->text(), rateAfter);
        QCOMPARE(shugiValueEdit()->text(), hpAfter);
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        expectOpen();
        // A refusal touches neither the chosen boxes nor the file.
        QCOMPARE(checkedUma(), QString("3"));
        QCOMPARE(dir_->Read("PlayerDate.ini"), std::string(kConfigured));
    }

    // The refused number is set to 0 and selected: what is typed replaces it.
    void typingAfterANumberWarningReplacesTheRefusedNumber_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("hp");
        QTest::addColumn<QString>("refused");
        QTest::addRow("rate") << "0"
                              << "100"
                              << "rateEdit";
        QTest::addRow("shugi") << "5"
                               << "-100"
                               << "shugiValueEdit";
    }

    // Goes on from the refusal to a successful 反映, to show that the dialog can still be used after
    // a warning.
    void typingAfterANumberWarningReplacesTheRefusedNumber() {
        QFETCH(QString, rate);
        QFETCH(QString, hp);
        QFETCH(QString, refused);
        startOn(kConfigured);
        open();
        enterRules(rate, hp, "3", "2");
        boxes_->Queue(BoxAnswer::Ok);
        QTest::mouseClick(inRule<QPushButton>("applyButton"), Qt::LeftButton);
        QCOMPARE(boxes_->Shown().size(), 1);
        boxes_->ClearShown();
        QCOMPARE(QApplication::focusWidget()->objectName(), refused);

        // The keys go to whatever has the focus, with no selecting by the test. Were the 0 not
        // selected, the text would keep it beside the typed digits and not be "50".
        QTest::keyClicks(QApplication::focusWidget(), "50");
        QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QString("50"));
        clickApply(BoxAnswer::Yes);
        expectBackInMainWindow();
        const bool rateRefused = refused == "rateEdit";
        // Only the refused number has changed to 50; the other is the one entered before the
        // warning, rate 5 or shugi value 100.
        QCOMPARE(evening_->Rules().rate, rateRefused ? 50 : 5);
        QCOMPARE(evening_->Rules().hp, rateRefused ? 100 : 50);
    }

    // Several boxes of a group, or none, can be checked when 反映 is clicked. The highest uma box
    // wins, so "14" stores 4, and no box counts as 4 too. Oka follows box 1 alone: "12" stores 300
    // and "" stores 250.
    void applyResolvesTheCheckedBoxes_data() {
        QTest::addColumn<QString>("uma");
        QTest::addColumn<QString>("oka");
        QTest::addColumn<int>("umaCode");
        QTest::addColumn<int>("okaCode");
        QTest::addRow("one each") << "1"
                                  << "2" << 1 << 250;
        QTest::addRow("highest uma wins") << "23"
                                          << "1" << 3 << 300;
        QTest::addRow("uma 1 and none") << "14"
                                        << "1" << 4 << 300;
        QTest::addRow("no uma") << ""
                                << "1" << 4 << 300;
        QTest::addRow("both oka boxes") << "2"
                                        << "12" << 2 << 300;
        QTest::addRow("no oka box") << "2"
                                    << "" << 2 << 250;
    }

    void applyResolvesTheCheckedBoxes() {
        QFETCH(QString, uma);
        QFETCH(QString, oka);
        QFETCH(int, umaCode);
        QFETCH(int, okaCode);
        // There is no file at first, so every byte compared below was written by this one save,
        // First=1 included.
        startOn("");
        open();
        // A shugi value of 0 is accepted, whereas a rate of 0 is refused.
        enterRules("5", "0", uma, oka);
        clickApply(BoxAnswer::Yes);
        expectBackInMainWindow();
        QCOMPARE(dir_->Read("PlayerDate.ini"),
                 "[Rule]\r\nRate=5\r\nHp=0\r\nUma=" + std::to_string(umaCode) +
                     "\r\nOka=" + std::to_string(okaCode) + "\r\nFirst=1\r\n\r\n");
        QVERIFY(evening_->Rules().rulesConfigured);
    }

    // Closing the box without an answer counts as consent here. The question of 閉じる treats the
    // same answer as a no.
    void theApplyConfirmationStopsOnlyOnNo_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("applied");
        QTest::addRow("no") << int(BoxAnswer::No) << false;
        QTest::addRow("closed box") << int(BoxAnswer::None) << true;
        QTest::addRow("yes") << int(BoxAnswer::Yes) << true;
    }

    void theApplyConfirmationStopsOnlyOnNo() {
        QFETCH(int, answer);
        QFETCH(bool, applied);
        startOn(kConfigured);
        open();
        enterRules("50", "500", "1", "2");
        clickApply(BoxAnswer(answer));
        if (applied) {
            expectBackInMainWindow();
            QCOMPARE(evening_->Rules().rate, 50);
        } else {
            // After a no, the edits stay in the dialog while the file and the evening keep the old
            // rules.
            expectOpen();
            QCOMPARE(rateEdit()->text(), QString("50"));
            QCOMPARE(shugiValueEdit()->text(), QString("500"));
            QCOMPARE(checkedUma(), QString("1"));
            QCOMPARE(checkedOka(), QString("2"));
            QCOMPARE(dir_->Read("PlayerDate.ini"), std::string(kConfigured));
            QCOMPARE(evening_->Rules().rate, 5);
        }
    }

    void closeAsksAndKeepsTheEditsUnlessYes_data() {
        QTest::addColumn<bool>("fromOutside");
        QTest::addRow("閉じる") << false;
        QTest::addRow("window manager") << true;
    }

    // Both ways of closing must ask the same question and obey the answer alike.
    void closeAsksAndKeepsTheEditsUnlessYes() {
        QFETCH(bool, fromOutside);
        startOn(kConfigured);
        open();
        enterRules("9", "9", "4", "2");
        auto close = [&](BoxAnswer answer) {
            boxes_->Queue(answer);
            if (fromOutside) {
                // A close request from the window system reaches a widget through its QWindow, so
                // the event is sent there and not to the dialog.
                QCloseEvent event;
                QCoreApplication::sendEvent(rule()->windowHandle(), &event);
            } else {
                QTest::mouseClick(inRule<QPushButton>("closeButton"), Qt::LeftButton);
            }
            expectShown(BoxKind::Confirmation, "設定の変更を反映しません。よろしいですか？",
                        BoxButtons::YesNo);
        };
        // Both answers run in the same opening, so the edits have to survive two refused closings
        // in a row.
        for (BoxAnswer answer : {BoxAnswer::No, BoxAnswer::None}) {
            close(answer);
            expectOpen();
            QCOMPARE(rateEdit()->text(), QString("9"));
            QCOMPARE(checkedUma(), QString("4"));
        }
        close(BoxAnswer::Yes);
        expectBackInMainWindow();
        QCOMPARE(dir_->Read("PlayerDate.ini"), std::string(kConfigured));
        QCOMPARE(evening_->Rules().rate, 5);

        // The discarded 9s must not come back: the dialog shows the stored rules again.
        open();
        QCOMPARE(rateEdit()->text(), QString("5"));
        QCOMPARE(shugiValueEdit()->text(), QString("100"));
        QCOMPARE(checkedUma(), QString("2"));
        QCOMPARE(checkedOka(), QString("1"));
    }

    void aSaveThatFailsKeepsTheDialogOpen() {
        startOn("");
        open();
        enterRules("5", "100", "2", "1");
        // Set after the start and the opening, so that the failure is in place for the save made
        // by 反映.
        ops_.Reset({1}, EROFS);
        // Two boxes follow one click, so two answers are queued in the order they are used: Yes
        // for the confirmation, Ok for the error. clickApply would not do, as it expects a single
        // box.
        boxes_->Queue(BoxAnswer::Yes);
        boxes_->Queue(BoxAnswer::Ok);
        QTest::mouseClick(inRule<QPushButton>("applyButton"), Qt::LeftButton);
        QCOMPARE(boxes_->Shown().size(), 2);
        QCOMPARE(boxes_->Shown()[1].kind, BoxKind::Error);
        QCOMPARE(boxes_->Shown()[1].text, "ファイル " + QString::fromStdString(dir_->Dir()) +
                                              "PlayerDate.ini を作成できません.");
        boxes_->ClearShown();
        expectOpen();
        QVERIFY(!dir_->Exists("PlayerDate.ini"));
        // The evening does not count the rules as configured after a failed save, so memory and
        // disk stay in step.
        QVERIFY(!evening_->Rules().rulesConfigured);
    }
};

// Supplies main() with a QApplication. The .moc include has to follow the class, as Q_OBJECT is
// used in a source file and the generated code needs the full definition.
QTEST_MAIN(RuleDialogTest)
#include "RuleDialogTest.moc"
