#include "ui/Rule.h"

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/IntConvert.h"
#include "platform/qt/CommandWrapper.h"
#include "platform/qt/EditBoxFocus.h"
#include "platform/qt/WindowHandOver.h"
#include "scoring/RuleSet.h"
#include "storage/Ledger.h"
#include "ui/PointConversion.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>
#include <utility>

namespace {

// The dialog reads every code with the default 0 and does not use First.
constexpr RuleCodes kDialogRuleDefaults{0, 0, 0, 0, 0};

// A check box that reports every mouse button released on it, after its own
// toggle, whatever the button: the group selection runs on it. A toggle by
// the space bar reports nothing.
class MouseUpCheckBox : public QCheckBox {
public:
    MouseUpCheckBox(const QString& caption, QWidget* parent, std::function<void()> onMouseUp)
        : QCheckBox(caption, parent), onMouseUp_(std::move(onMouseUp)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QCheckBox::mouseReleaseEvent(event);
        onMouseUp_();
    }

private:
    std::function<void()> onMouseUp_;
};

template <class Widget> Widget* Named(Widget* widget, const char* name, QPoint at) {
    widget->setObjectName(name);
    widget->move(at);
    widget->adjustSize();
    return widget;
}

QLabel* BoldLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(16);
    font.setBold(true);
    label->setFont(font);
    return Named(label, name, at);
}

QLineEdit* Edit(QWidget* parent, const char* name, QPoint at) {
    auto* edit = Named(new QLineEdit(parent), name, at);
    edit->resize(121, 20);
    return edit;
}

// Enter clicks the focused button, as on the Windows desktop; no button is
// the default of the window.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QPoint at) {
    auto* button = Named(new QPushButton(caption, parent), name, at);
    button->resize(75, 25);
    button->setAutoDefault(true);
    return button;
}

// The strict conversion of an edit box's text. A character without a code
// page 932 form makes no integer either.
std::int32_t IntegerOf(const QLineEdit* edit) {
    const std::string text = edit->text().toStdString();
    if (const auto bytes = Utf8ToCp932(text))
        return StrToInt(*bytes);
    throw NotAnInteger(text);
}

} // namespace

TfrmRule::TfrmRule(AppContext& context, Forms& forms)
    : CaptionedSideWindow(context, forms, "frmRule", QStringLiteral("設定"), QSize(409, 281)) {
    CreateControls();
    FormCreate();
}

template <class Command> void TfrmRule::Run(Command&& command) {
    RunCommand(context_.boxes, std::forward<Command>(command));
}

void TfrmRule::CreateControls() {
    auto umaBox = [this](const char* name, const QString& caption, int k, int top) {
        return Named(
            new MouseUpCheckBox(caption, this, [this, k] { Run([this, k] { SelectUmaBox(k); }); }),
            name, {32, top});
    };
    auto okaBox = [this](const char* name, const QString& caption, int k, int top) {
        return Named(
            new MouseUpCheckBox(caption, this, [this, k] { Run([this, k] { SelectOkaBox(k); }); }),
            name, {32, top});
    };

    // The buttons come first in the tab order, and the first one created is
    // where the window's tab chain starts.
    btnOK = Button(this, "btnOK", QStringLiteral("反映"), {120, 244});
    btnCancel = Button(this, "btnCancel", QStringLiteral("閉じる"), {214, 244});

    lblUma = BoldLabel(this, "lblUma", QStringLiteral("ウマ"), {16, 8});
    chkUma1 =
        umaBox("chkUma1", QStringLiteral("５・１０　(4位→1位：1万点・3位→2位：5千点)"), 1, 30);
    chkUma2 = umaBox("chkUma2", QStringLiteral("１・２　(4位→1位：2万点・3位→2位：1万点)"), 2, 50);
    chkUma3 = umaBox("chkUma3", QStringLiteral("１・３　(4位→1位：3万点・3位→2位：1万点)"), 3, 70);
    chkUma4 = umaBox("chkUma4", QStringLiteral("なし"), 4, 90);

    lblOka = BoldLabel(this, "lblOka", QStringLiteral("オカ"), {16, 116});
    chkOka1 = okaBox("chkOka1", QStringLiteral("あり（25000点持ち30000点返し）"), 1, 138);
    chkOka2 = okaBox("chkOka2", QStringLiteral("なし（25000点持ち25000点返し）"), 2, 158);

    lblRate = BoldLabel(this, "lblRate", QStringLiteral("レート"), {16, 184});
    Label1 = BoldLabel(this, "Label1", QStringLiteral("祝儀 (1pt)"), {208, 184});
    edtRate = Edit(this, "edtRate", {32, 206});
    edtHappy = Edit(this, "edtHappy", {224, 206});

    const QList<QWidget*> tabOrder = {btnOK,   btnCancel, chkOka1, chkOka2, chkUma1,
                                      chkUma3, chkUma2,   edtRate, chkUma4, edtHappy};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    connect(btnOK, &QPushButton::clicked, this, [this] { Run([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Run([this] { btnCancelClick(); }); });
}

void TfrmRule::FormCreate() {
    UmaBoxes[1] = chkUma1;
    UmaBoxes[2] = chkUma2;
    UmaBoxes[3] = chkUma3;
    UmaBoxes[4] = chkUma4;
    OkaBoxes[1] = chkOka1;
    OkaBoxes[2] = chkOka2;
}

void TfrmRule::Open() {
    // The stored rules are loaded as the dialog becomes visible; a file that
    // cannot be read ends the command before anything is shown.
    FormShow();
    ShowSideWindow(this, forms_.frmMAIN);
    btnCancel->setEnabled(true);
    DisableMainWindow(forms_.frmMAIN);
}

void TfrmRule::FormShow() {
    const RuleCodes codes = ReadRuleCodes(forms_.frmMAIN->EXINIFile, kDialogRuleDefaults);
    for (QCheckBox* box : UmaBoxes)
        box->setChecked(false);
    for (QCheckBox* box : OkaBoxes)
        box->setChecked(false);
    edtRate->setText(QString::number(codes.Rate));
    edtHappy->setText(QString::number(codes.Hp));
    UmaBoxes[codes.Uma >= 1 && codes.Uma <= 3 ? codes.Uma : 4]->setChecked(true);
    OkaBoxes[codes.Oka == kOkaOn ? 1 : 2]->setChecked(true);
}

void TfrmRule::SelectUmaBox(int k) {
    for (int other = 1; other <= 4; ++other) {
        if (other != k && UmaBoxes[other]->isChecked())
            UmaBoxes[other]->setChecked(false);
    }
    UmaBoxes[k]->setChecked(true);
}

void TfrmRule::SelectOkaBox(int k) {
    for (int other = 1; other <= 2; ++other) {
        if (other != k && OkaBoxes[other]->isChecked())
            OkaBoxes[other]->setChecked(false);
    }
    OkaBoxes[k]->setChecked(true);
}

// The keyboard can leave several uma boxes checked, or none: the highest
// checked one wins, and none means no uma.
int TfrmRule::CheckedUmaCode() const {
    int code = 4;
    for (int k = 1; k <= 4; ++k) {
        if (UmaBoxes[k]->isChecked())
            code = k;
    }
    return code;
}

void TfrmRule::RefuseNumber(QLineEdit* edit, const QString& warning) {
    context_.boxes.Warning(warning, BoxButtons::Ok);
    edit->setText(QStringLiteral("0"));
    FocusWithTextSelected(edit);
}

void TfrmRule::btnOKClick() {
    const std::int32_t rate = IntegerOf(edtRate);
    if (rate <= 0) {
        RefuseNumber(edtRate, QStringLiteral("レートに0以下は入力できません。"));
        return;
    }
    const std::int32_t hp = IntegerOf(edtHappy);
    if (hp < 0) {
        RefuseNumber(edtHappy, QStringLiteral("祝儀にマイナス値は入力できません。"));
        return;
    }
    // A confirmation closed through its title bar proceeds like はい.
    if (context_.boxes.Confirm(QStringLiteral("設定変更を反映します。よろしいですか？")) ==
        BoxAnswer::No)
        return;

    TfrmMAIN& main = *forms_.frmMAIN;
    // The choices go into a copy first: a save that fails leaves the rules in
    // force as they are on disk, first-start state included.
    ::RuleSet rules = main.RuleSet;
    const RuleCodes codes =
        ApplyRuleChoices(rules, rate, hp, CheckedUmaCode(), chkOka1->isChecked());
    WriteRuleCodes(main.EXINIFile, codes);
    main.RuleSet = rules;
    ReturnToMainWindow(forms_.frmMAIN, this);
}

void TfrmRule::btnCancelClick() {
    if (context_.boxes.Confirm(QStringLiteral("設定の変更を反映しません。よろしいですか？")) ==
        BoxAnswer::Yes)
        ReturnToMainWindow(forms_.frmMAIN, this);
}

void TfrmRule::CloseCommand() {
    Run([this] { btnCancelClick(); });
}
