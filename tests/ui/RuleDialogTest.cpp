#include "platform/qt/ScriptedMessageBoxes.h"
#include "support/TestFiles.h"
#include "support/TmpfsMount.h"
#include "ui/PointConversion.h"
#include "ui/Rule.h"
#include "ui/WindowSet.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

const char* const kConfigured = "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n";

// The checked boxes of a group as a string of indexes, "" for none.
template <class Boxes> QString Checked(const Boxes& boxes) {
    QString checked;
    int k = 1;
    for (const QCheckBox* box : boxes) {
        if (box->isChecked())
            checked += QString::number(k);
        ++k;
    }
    return checked;
}

bool SameRules(const RuleSet& a, const RuleSet& b) {
    return a.Rate == b.Rate && a.Hp == b.Hp && a.Oka == b.Oka && a.UmaTable == b.UmaTable &&
           a.RulesConfigured == b.RulesConfigured;
}

} // namespace

class RuleDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<ScriptedMessageBoxes> boxes;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<WindowSet> windows;

    TfrmMAIN* frm() const { return windows->forms.frmMAIN; }
    TfrmRule* rule() const { return windows->forms.frmRule; }

    // Starts the program on these "PlayerDate.ini" bytes ("" for no file) in
    // `appDir`, answering the first-start box where there is one.
    void Start(const std::string& playerDate, const std::string& appDir = "") {
        const std::string where = appDir.empty() ? dir->Dir() : appDir;
        if (!playerDate.empty())
            WriteBytes(where + "PlayerDate.ini", playerDate);
        const bool firstStart = playerDate.find("First=1") == std::string::npos;
        if (firstStart)
            boxes->Queue(BoxAnswer::Yes);
        context = std::make_unique<AppContext>(AppContext{
            *boxes, where, "jansettle", [] { return LocalDateTime{2003, 11, 8, 9, 5, 30}; }});
        windows = std::make_unique<WindowSet>(*context);
        QCOMPARE(boxes->Shown().size(), firstStart ? 1 : 0);
        boxes->ClearShown();
        frm()->show();
        QApplication::setActiveWindow(frm());
        QVERIFY(QTest::qWaitForWindowActive(frm()));
    }

    // ルール(&R) from the main window.
    void Open() {
        frm()->N2->trigger();
        QVERIFY(rule()->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(rule()));
    }

    void ExpectShown(BoxKind kind, const QString& text, BoxButtons buttons) {
        QCOMPARE(boxes->Shown().size(), 1);
        QCOMPARE(boxes->Shown().front().kind, kind);
        QCOMPARE(boxes->Shown().front().text, text);
        QCOMPARE(boxes->Shown().front().buttons, buttons);
        boxes->ClearShown();
    }

    void ExpectOpen() {
        QVERIFY(rule()->isVisible());
        QVERIFY(!frm()->isEnabled());
    }

    void ExpectBackInMainWindow() {
        QVERIFY(!rule()->isVisible());
        QVERIFY(frm()->isEnabled());
        QVERIFY(frm()->isVisible());
    }

    // Fills the dialog as a user would, the check boxes set as by the space bar.
    void Enter(const QString& rate, const QString& hp, const QString& uma, const QString& oka) {
        rule()->edtRate->setText(rate);
        rule()->edtHappy->setText(hp);
        for (int k = 1; k <= 4; ++k)
            rule()->UmaBoxes[k]->setChecked(uma.contains(QString::number(k)));
        for (int k = 1; k <= 2; ++k)
            rule()->OkaBoxes[k]->setChecked(oka.contains(QString::number(k)));
    }

    void ClickOK(BoxAnswer answer) {
        boxes->Queue(answer);
        QTest::mouseClick(rule()->btnOK, Qt::LeftButton);
        ExpectShown(BoxKind::Confirmation, "設定変更を反映します。よろしいですか？",
                    BoxButtons::YesNo);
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

    void theDialogAndItsControls() {
        Start(kConfigured);
        QCOMPARE(rule()->windowTitle(), QString("設定"));
        QCOMPARE(rule()->size(), QSize(409, 281));
        const std::pair<QWidget*, QString> captions[] = {
            {rule()->lblUma, "ウマ"},
            {rule()->chkUma1, "５・１０　(4位→1位：1万点・3位→2位：5千点)"},
            {rule()->chkUma2, "１・２　(4位→1位：2万点・3位→2位：1万点)"},
            {rule()->chkUma3, "１・３　(4位→1位：3万点・3位→2位：1万点)"},
            {rule()->chkUma4, "なし"},
            {rule()->lblOka, "オカ"},
            {rule()->chkOka1, "あり（25000点持ち30000点返し）"},
            {rule()->chkOka2, "なし（25000点持ち25000点返し）"},
            {rule()->lblRate, "レート"},
            {rule()->Label1, "祝儀 (1pt)"},
            {rule()->btnOK, "反映"},
            {rule()->btnCancel, "閉じる"},
        };
        for (const auto& [widget, caption] : captions) {
            const QVariant text = widget->property("text");
            QCOMPARE(text.toString(), caption);
            // Every caption is shown in full, inside the window.
            const int room =
                qobject_cast<QPushButton*>(widget) ? widget->width() - 8 : widget->width();
            QVERIFY2(widget->fontMetrics().horizontalAdvance(caption) <= room, qPrintable(caption));
            if (qobject_cast<QPushButton*>(widget) == nullptr)
                QVERIFY2(widget->width() >= widget->sizeHint().width(), qPrintable(caption));
            QVERIFY2(rule()->rect().contains(widget->geometry()), qPrintable(caption));
        }
        for (QLabel* label : {rule()->lblUma, rule()->lblOka, rule()->lblRate, rule()->Label1}) {
            QVERIFY(label->font().bold());
            QCOMPARE(label->font().pixelSize(), 16);
        }
        QVERIFY(!rule()->btnOK->isDefault());
        QVERIFY(!rule()->btnCancel->isDefault());

        // Tab order, round from 反映.
        const QStringList expected = {"btnCancel", "chkOka1", "chkOka2", "chkUma1",  "chkUma3",
                                      "chkUma2",   "edtRate", "chkUma4", "edtHappy", "btnOK"};
        QStringList order;
        QWidget* widget = rule()->btnOK;
        while (order.size() < expected.size()) {
            widget = widget->nextInFocusChain();
            if (widget->focusPolicy() & Qt::TabFocus)
                order << widget->objectName();
        }
        QCOMPARE(order, expected);
    }

    void ctrlROpensTheDialogWithTheFocusOnApplyFirstThenWhereItWasLeft() {
        Start(kConfigured);
        frm()->PointEdits[2]->setFocus();
        QTest::keyClick(frm()->PointEdits[2], Qt::Key_R, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowActive(rule()));
        ExpectOpen();
        QVERIFY(rule()->btnCancel->isEnabled());
        QCOMPARE(QApplication::focusWidget(), rule()->btnOK);

        // Clicking 閉じる gives it the focus, which it keeps for the next opening.
        boxes->Queue(BoxAnswer::Yes);
        QTest::mouseClick(rule()->btnCancel, Qt::LeftButton);
        ExpectShown(BoxKind::Confirmation, "設定の変更を反映しません。よろしいですか？",
                    BoxButtons::YesNo);
        ExpectBackInMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm()));
        QCOMPARE(QApplication::focusWidget(), frm()->PointEdits[2]);

        Open();
        QCOMPARE(QApplication::focusWidget(), rule()->btnCancel);
    }

    void eachOpeningShowsWhatIsStored_data() {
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
        QTest::addRow("no Rule section") << "[Participant]\r\nA=0\r\n\r\n"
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
        QTest::addRow("uma 4") << "[Rule]\r\nUma=4\r\n\r\n"
                               << "0"
                               << "0"
                               << "4"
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
        QTest::addRow("oka 0, values as stored")
            << "[Rule]\r\nRate=-3\r\nHp=abc\r\nUma=1\r\nOka=0\r\n\r\n"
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
        Start(kConfigured);
        // Edits of an earlier opening, left by 閉じる.
        Open();
        Enter("77", "88", "123", "12");
        boxes->Queue(BoxAnswer::Yes);
        rule()->btnCancel->click();
        boxes->ClearShown();

        const std::string bytes = file.toStdString();
        if (bytes.empty())
            std::remove(dir->File("PlayerDate.ini").c_str());
        else
            dir->Write("PlayerDate.ini", bytes);
        Open();
        QCOMPARE(rule()->edtRate->text(), rate);
        QCOMPARE(rule()->edtHappy->text(), hp);
        QCOMPARE(Checked(rule()->UmaBoxes), uma);
        QCOMPARE(Checked(rule()->OkaBoxes), oka);
        QVERIFY(boxes->Shown().isEmpty());
        QCOMPARE(dir->Read("PlayerDate.ini"), bytes); // opening writes nothing
    }

    void aMouseReleaseSelectsOneBoxOfTheGroup() {
        Start(kConfigured);
        Open();
        QCOMPARE(Checked(rule()->UmaBoxes), QString("2"));
        // Clicking the checked box leaves it checked.
        QTest::mouseClick(rule()->chkUma2, Qt::LeftButton);
        QCOMPARE(Checked(rule()->UmaBoxes), QString("2"));
        QTest::mouseClick(rule()->chkUma4, Qt::LeftButton);
        QCOMPARE(Checked(rule()->UmaBoxes), QString("4"));
        // Any button counts, and so does a release away from the box.
        QTest::mouseClick(rule()->chkUma1, Qt::RightButton);
        QCOMPARE(Checked(rule()->UmaBoxes), QString("1"));
        QTest::mousePress(rule()->chkUma3, Qt::LeftButton);
        QTest::mouseRelease(rule()->chkUma3, Qt::LeftButton, {}, QPoint(-50, -50));
        QCOMPARE(Checked(rule()->UmaBoxes), QString("3"));

        QTest::mouseClick(rule()->chkOka2, Qt::LeftButton);
        QCOMPARE(Checked(rule()->OkaBoxes), QString("2"));
        QTest::mouseClick(rule()->chkOka1, Qt::LeftButton);
        QCOMPARE(Checked(rule()->OkaBoxes), QString("1"));

        // The space bar only toggles its own box.
        QTest::keyClick(rule()->chkUma4, Qt::Key_Space);
        QTest::keyClick(rule()->chkOka1, Qt::Key_Space);
        QCOMPARE(Checked(rule()->UmaBoxes), QString("34"));
        QCOMPARE(Checked(rule()->OkaBoxes), QString(""));
        QVERIFY(boxes->Shown().isEmpty());
    }

    void numbersThatAreRefused_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("hp");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("rateAfter");
        QTest::addColumn<QString>("hpAfter");
        QTest::addColumn<QString>("focus");
        const int warning = int(BoxKind::Warning);
        const int error = int(BoxKind::Error);
        const QString rateWarning = "レートに0以下は入力できません。";
        const QString hpWarning = "祝儀にマイナス値は入力できません。";
        QTest::addRow("rate 0") << "0"
                                << "100" << warning << rateWarning << "0"
                                << "100"
                                << "edtRate";
        QTest::addRow("rate -5") << "-5"
                                 << "100" << warning << rateWarning << "0"
                                 << "100"
                                 << "edtRate";
        QTest::addRow("both wrong: only the rate") << "-5"
                                                   << "-1" << warning << rateWarning << "0"
                                                   << "-1"
                                                   << "edtRate";
        QTest::addRow("shugi -1") << "1"
                                  << "-1" << warning << hpWarning << "1"
                                  << "0"
                                  << "edtHappy";
        QTest::addRow("rate abc") << "abc"
                                  << "-1" << error << "'abc' は整数ではありません."
                                  << "abc"
                                  << "-1"
                                  << "";
        QTest::addRow("empty rate") << ""
                                    << "0" << error << "'' は整数ではありません."
                                    << ""
                                    << "0"
                                    << "";
        QTest::addRow("full-width digit") << "５"
                                          << "0" << error << "'５' は整数ではありません."
                                          << "５"
                                          << "0"
                                          << "";
        QTest::addRow("no code page 932 form") << "5"
                                               << "€1" << error << "'€1' は整数ではありません."
                                               << "5"
                                               << "€1"
                                               << "";
        QTest::addRow("out of range")
            << "5"
            << "2147483648" << error << "'2147483648' は整数ではありません."
            << "5"
            << "2147483648"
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
        Start(kConfigured);
        const ::RuleSet before = frm()->RuleSet;
        Open();
        Enter(rate, hp, "3", "2");
        rule()->btnOK->setFocus();
        boxes->Queue(BoxAnswer::Ok);
        QTest::mouseClick(rule()->btnOK, Qt::LeftButton);
        ExpectShown(BoxKind(kind), message, BoxButtons::Ok);
        QCOMPARE(rule()->edtRate->text(), rateAfter);
        QCOMPARE(rule()->edtHappy->text(), hpAfter);
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        ExpectOpen();
        QCOMPARE(Checked(rule()->UmaBoxes), QString("3"));
        QCOMPARE(dir->Read("PlayerDate.ini"), std::string(kConfigured));
        QVERIFY(SameRules(frm()->RuleSet, before));
    }

    // The refused number is set to 0 and selected: what is typed replaces it.
    void typingAfterANumberWarningReplacesTheRefusedNumber_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("hp");
        QTest::addColumn<QString>("refused");
        QTest::addRow("rate") << "0"
                              << "100"
                              << "edtRate";
        QTest::addRow("shugi") << "5"
                               << "-100"
                               << "edtHappy";
    }

    void typingAfterANumberWarningReplacesTheRefusedNumber() {
        QFETCH(QString, rate);
        QFETCH(QString, hp);
        QFETCH(QString, refused);
        Start(kConfigured);
        Open();
        Enter(rate, hp, "3", "2");
        boxes->Queue(BoxAnswer::Ok);
        QTest::mouseClick(rule()->btnOK, Qt::LeftButton);
        QCOMPARE(boxes->Shown().size(), 1);
        boxes->ClearShown();
        QCOMPARE(QApplication::focusWidget()->objectName(), refused);

        QTest::keyClicks(QApplication::focusWidget(), "50");
        QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QString("50"));
        ClickOK(BoxAnswer::Yes);
        ExpectBackInMainWindow();
        const bool rateRefused = refused == "edtRate";
        QCOMPARE(frm()->RuleSet.Rate, rateRefused ? 50 : 5);
        QCOMPARE(frm()->RuleSet.Hp, rateRefused ? 100 : 50);
    }

    void applyResolvesTheCheckedBoxes_data() {
        QTest::addColumn<QString>("uma");
        QTest::addColumn<QString>("oka");
        QTest::addColumn<int>("umaCode");
        QTest::addColumn<int>("okaCode");
        QTest::addColumn<int>("first");
        QTest::addRow("one each") << "1"
                                  << "2" << 1 << 250 << 100;
        QTest::addRow("highest uma wins") << "23"
                                          << "1" << 3 << 300 << 500;
        QTest::addRow("uma 1 and none") << "14"
                                        << "1" << 4 << 300 << 200;
        QTest::addRow("no uma") << ""
                                << "1" << 4 << 300 << 200;
        QTest::addRow("both oka boxes") << "2"
                                        << "12" << 2 << 300 << 400;
        QTest::addRow("no oka box") << "2"
                                    << "" << 2 << 250 << 200;
    }

    void applyResolvesTheCheckedBoxes() {
        QFETCH(QString, uma);
        QFETCH(QString, oka);
        QFETCH(int, umaCode);
        QFETCH(int, okaCode);
        QFETCH(int, first);
        Start("");
        Open();
        Enter("5", "0", uma, oka);
        ClickOK(BoxAnswer::Yes);
        ExpectBackInMainWindow();
        QCOMPARE(dir->Read("PlayerDate.ini"),
                 "[Rule]\r\nRate=5\r\nHp=0\r\nUma=" + std::to_string(umaCode) +
                     "\r\nOka=" + std::to_string(okaCode) + "\r\nFirst=1\r\n\r\n");
        const ::RuleSet& rules = frm()->RuleSet;
        QVERIFY(rules.RulesConfigured);
        QCOMPARE(rules.Rate, 5);
        QCOMPARE(rules.Hp, 0);
        QCOMPARE(rules.Oka, okaCode);
        QCOMPARE(rules.UmaTable[1], first);
    }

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
        const std::string file = std::string(kConfigured) + "[Participant]\r\nA=10\r\n\r\n";
        Start(file);
        const ::RuleSet before = frm()->RuleSet;
        Open();
        Enter("50", "500", "1", "2");
        ClickOK(BoxAnswer(answer));
        if (applied) {
            ExpectBackInMainWindow();
            // A run that started configured writes no First.
            QCOMPARE(dir->Read("PlayerDate.ini"), "[Rule]\r\nRate=50\r\nHp=500\r\nUma=1\r\n"
                                                  "Oka=250\r\nFirst=1\r\n\r\n"
                                                  "[Participant]\r\nA=10\r\n\r\n");
            QCOMPARE(frm()->RuleSet.Rate, 50);
            QCOMPARE(frm()->RuleSet.UmaTable[1], 100);
        } else {
            ExpectOpen();
            QCOMPARE(rule()->edtRate->text(), QString("50"));
            QCOMPARE(rule()->edtHappy->text(), QString("500"));
            QCOMPARE(Checked(rule()->UmaBoxes), QString("1"));
            QCOMPARE(Checked(rule()->OkaBoxes), QString("2"));
            QCOMPARE(dir->Read("PlayerDate.ini"), file);
            QVERIFY(SameRules(frm()->RuleSet, before));
        }
    }

    void onlyTheFirstApplyOfAFirstStartWritesFirst() {
        Start("");
        QVERIFY(!frm()->RuleSet.RulesConfigured);
        Open();
        Enter("5", "100", "2", "1");
        ClickOK(BoxAnswer::Yes);
        QCOMPARE(dir->Read("PlayerDate.ini"),
                 std::string("[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n"));
        QVERIFY(frm()->RuleSet.RulesConfigured);

        dir->Write("PlayerDate.ini", "[Rule]\r\nRate=5\r\n\r\n");
        Open();
        Enter("10", "0", "3", "2");
        ClickOK(BoxAnswer::Yes);
        QCOMPARE(dir->Read("PlayerDate.ini"),
                 std::string("[Rule]\r\nRate=10\r\nHp=0\r\nUma=3\r\nOka=250\r\n\r\n"));
        QCOMPARE(frm()->RuleSet.UmaTable[1], 300); // oka off: no bonus left over
    }

    void closeAsksAndKeepsTheEditsUnlessYes_data() {
        QTest::addColumn<bool>("fromOutside");
        QTest::addRow("閉じる") << false;
        QTest::addRow("window manager") << true;
    }

    void closeAsksAndKeepsTheEditsUnlessYes() {
        QFETCH(bool, fromOutside);
        Start(kConfigured);
        Open();
        Enter("9", "9", "4", "2");
        auto close = [&](BoxAnswer answer) {
            boxes->Queue(answer);
            if (fromOutside) {
                QCloseEvent event;
                QCoreApplication::sendEvent(rule()->windowHandle(), &event);
            } else {
                QTest::mouseClick(rule()->btnCancel, Qt::LeftButton);
            }
            ExpectShown(BoxKind::Confirmation, "設定の変更を反映しません。よろしいですか？",
                        BoxButtons::YesNo);
        };
        for (BoxAnswer answer : {BoxAnswer::No, BoxAnswer::None}) {
            close(answer);
            ExpectOpen();
            QCOMPARE(rule()->edtRate->text(), QString("9"));
            QCOMPARE(Checked(rule()->UmaBoxes), QString("4"));
        }
        close(BoxAnswer::Yes);
        ExpectBackInMainWindow();
        QCOMPARE(dir->Read("PlayerDate.ini"), std::string(kConfigured));
        QCOMPARE(frm()->RuleSet.Rate, 5);

        Open();
        QCOMPARE(rule()->edtRate->text(), QString("5"));
        QCOMPARE(rule()->edtHappy->text(), QString("100"));
        QCOMPARE(Checked(rule()->UmaBoxes), QString("2"));
        QCOMPARE(Checked(rule()->OkaBoxes), QString("1"));
    }

    void aSaveThatFailsKeepsTheDialogAndTheRulesInForce() {
        TmpfsMount tmpfs(dir->Dir() + "mnt/", "size=64k");
        if (!tmpfs.Mounted())
            QSKIP(qPrintable("cannot mount a tmpfs here (" + QString::fromStdString(tmpfs.Error()) +
                             "); needs root"));
        Start("", tmpfs.Path());
        QVERIFY(tmpfs.RemountReadOnly());
        Open();
        Enter("5", "100", "2", "1");
        boxes->Queue(BoxAnswer::Yes);
        boxes->Queue(BoxAnswer::Ok);
        QTest::mouseClick(rule()->btnOK, Qt::LeftButton);
        QCOMPARE(boxes->Shown().size(), 2);
        QCOMPARE(boxes->Shown()[1].kind, BoxKind::Error);
        QCOMPARE(boxes->Shown()[1].text, "ファイル " + QString::fromStdString(tmpfs.Path()) +
                                             "PlayerDate.ini を作成できません.");
        boxes->ClearShown();
        ExpectOpen();
        QVERIFY(!QFile::exists(QString::fromStdString(tmpfs.Path() + "PlayerDate.ini")));
        // Still the first start: the next apply that is saved writes First.
        QVERIFY(!frm()->RuleSet.RulesConfigured);
        QCOMPARE(frm()->RuleSet.Rate, -1);
    }
};

QTEST_MAIN(RuleDialogTest)
#include "RuleDialogTest.moc"
