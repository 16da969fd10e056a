#include "ui/RuleDialog.h"

#include "evening/Evening.h"
#include "platform/qt/EditBoxFocus.h"
#include "platform/qt/MessageBoxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>
#include <utility>

using namespace evening;
using namespace scoring;

namespace {

// A check box that reports every mouse button released on it, after its own
// toggle, whatever the button, and every click by the keyboard (the space
// bar): the group selection runs on both, so a box is chosen alike either way.
class MouseUpCheckBox : public QCheckBox {
public:
    MouseUpCheckBox(const QString& caption, QWidget* parent, std::function<void()> onMouseUp)
        : QCheckBox(caption, parent), onMouseUp_(std::move(onMouseUp)) {
        // A left click reports twice (its click and its release); choosing a
        // box that is already chosen changes nothing.
        connect(this, &QAbstractButton::clicked, this, [this] { onMouseUp_(); });
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QCheckBox::mouseReleaseEvent(event);
        onMouseUp_();
    }

private:
    std::function<void()> onMouseUp_;
};

template <class Widget> Widget* named(Widget* widget, const char* name, QPoint at) {
    widget->setObjectName(name);
    widget->move(at);
    widget->adjustSize();
    return widget;
}

QLabel* boldLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(16);
    font.setBold(true);
    label->setFont(font);
    return named(label, name, at);
}

QLineEdit* edit(QWidget* parent, const char* name, QPoint at) {
    auto* edit = named(new QLineEdit(parent), name, at);
    edit->resize(121, 20);
    return edit;
}

// Enter clicks the focused button, as on the Windows desktop (the side window
// sees to it); no button is the default of the window.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, QPoint at) {
    auto* button = named(new QPushButton(caption, parent), name, at);
    button->resize(75, 25);
    button->setAutoDefault(false);
    return button;
}

} // namespace

RuleDialog::RuleDialog(Evening& evening, MessageBoxes& boxes, QWidget* mainWindow)
    : CaptionedSideWindow(boxes, mainWindow, "ruleDialog", QStringLiteral("設定"), QSize(409, 281),
                          Modality::Modal),
      evening_(evening) {
    createControls();
}

void RuleDialog::createControls() {
    auto umaBox = [this](const char* name, const QString& caption, int k, int top) {
        umaBoxes_[k] = named(
            new MouseUpCheckBox(caption, this, [this, k] { run([this, k] { selectUmaBox(k); }); }),
            name, {32, top});
    };
    auto okaBox = [this](const char* name, const QString& caption, int k, int top) {
        okaBoxes_[k] = named(
            new MouseUpCheckBox(caption, this, [this, k] { run([this, k] { selectOkaBox(k); }); }),
            name, {32, top});
    };

    // The buttons come first in the tab order, and the first one created is
    // where the window's tab chain starts.
    applyButton_ = button(this, "applyButton", QStringLiteral("反映"), {120, 244});
    closeButton_ = button(this, "closeButton", QStringLiteral("閉じる"), {214, 244});

    boldLabel(this, "umaCaption", QStringLiteral("ウマ"), {16, 8});
    umaBox("umaBox1", QStringLiteral("５・１０　(4位→1位：1万点・3位→2位：5千点)"), 1, 30);
    umaBox("umaBox2", QStringLiteral("１・２　(4位→1位：2万点・3位→2位：1万点)"), 2, 50);
    umaBox("umaBox3", QStringLiteral("１・３　(4位→1位：3万点・3位→2位：1万点)"), 3, 70);
    umaBox("umaBox4", QStringLiteral("なし"), 4, 90);

    boldLabel(this, "okaCaption", QStringLiteral("オカ"), {16, 116});
    okaBox("okaBox1", QStringLiteral("あり（25000点持ち30000点返し）"), 1, 138);
    okaBox("okaBox2", QStringLiteral("なし（25000点持ち25000点返し）"), 2, 158);

    boldLabel(this, "rateCaption", QStringLiteral("レート"), {16, 184});
    boldLabel(this, "shugiValueCaption", QStringLiteral("祝儀 (1pt)"), {208, 184});
    rateEdit_ = edit(this, "rateEdit", {32, 206});
    shugiValueEdit_ = edit(this, "shugiValueEdit", {224, 206});
    // Each box is read with its group's caption; an edit box has no label of its own.
    for (int k = 1; k <= 4; ++k)
        umaBoxes_[k]->setAccessibleName(QStringLiteral("ウマ ") + umaBoxes_[k]->text());
    for (int k = 1; k <= 2; ++k)
        okaBoxes_[k]->setAccessibleName(QStringLiteral("オカ ") + okaBoxes_[k]->text());
    rateEdit_->setAccessibleName(QStringLiteral("レート"));
    shugiValueEdit_->setAccessibleName(QStringLiteral("祝儀 (1pt)"));

    const QList<QWidget*> tabOrder = {applyButton_, closeButton_,   okaBoxes_[1], okaBoxes_[2],
                                      umaBoxes_[1], umaBoxes_[3],   umaBoxes_[2], rateEdit_,
                                      umaBoxes_[4], shugiValueEdit_};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    connect(applyButton_, &QPushButton::clicked, this, &RuleDialog::applyRules);
    connect(closeButton_, &QPushButton::clicked, this, &RuleDialog::closeWithoutApplying);
}

void RuleDialog::open() {
    showStoredRules();
    showOverMainWindow();
    closeButton_->setEnabled(true);
}

void RuleDialog::showStoredRules() {
    const RuleCodes codes = evening_.StoredRuleCodes();
    for (QCheckBox* box : umaBoxes_)
        box->setChecked(false);
    for (QCheckBox* box : okaBoxes_)
        box->setChecked(false);
    rateEdit_->setText(QString::number(codes.rate));
    shugiValueEdit_->setText(QString::number(codes.hp));
    umaBoxes_[codes.uma >= 1 && codes.uma <= 3 ? codes.uma : 4]->setChecked(true);
    okaBoxes_[codes.oka == kOkaOn ? 1 : 2]->setChecked(true);
}

void RuleDialog::selectUmaBox(int k) {
    for (int other = 1; other <= 4; ++other) {
        if (other != k && umaBoxes_[other]->isChecked())
            umaBoxes_[other]->setChecked(false);
    }
    umaBoxes_[k]->setChecked(true);
}

void RuleDialog::selectOkaBox(int k) {
    for (int other = 1; other <= 2; ++other) {
        if (other != k && okaBoxes_[other]->isChecked())
            okaBoxes_[other]->setChecked(false);
    }
    okaBoxes_[k]->setChecked(true);
}

// Mouse and keyboard choose one box of the group; should several be checked
// or none, the highest checked one wins, and none means no uma.
int RuleDialog::checkedUmaCode() const {
    int code = 4;
    for (int k = 1; k <= 4; ++k) {
        if (umaBoxes_[k]->isChecked())
            code = k;
    }
    return code;
}

void RuleDialog::applyRules() {
    run([this] {
        const RuleChoices choices{rateEdit_->text().toStdString(),
                                  shugiValueEdit_->text().toStdString(), checkedUmaCode(),
                                  okaBoxes_[1]->isChecked()};
        // A confirmation closed through its title bar goes on like はい.
        const RulesApply apply = evening_.ApplyRules(choices, [this] {
            return boxes_.confirm(this, QStringLiteral("設定変更を反映します。よろしいですか？")) !=
                   BoxAnswer::No;
        });
        if (apply.result == Outcome::Refused)
            refuseNumber(apply.refusedField == RuleField::Rate ? rateEdit_ : shugiValueEdit_,
                         QString::fromStdString(apply.refusal), apply.resetsField);
        else if (apply.result == Outcome::Done)
            returnToMainWindow();
    });
}

void RuleDialog::refuseNumber(QLineEdit* edit, const QString& warning, bool reset) {
    boxes_.warning(this, warning, BoxButtons::Ok);
    if (reset)
        edit->setText(QStringLiteral("0"));
    focusRefusedField(edit);
}

void RuleDialog::focusRefusedField(QLineEdit* edit) {
    focusWithTextSelected(edit);
}

void RuleDialog::closeWithoutApplying() {
    run([this] {
        if (boxes_.confirm(this, QStringLiteral("設定の変更を反映しません。よろしいですか？")) ==
            BoxAnswer::Yes)
            returnToMainWindow();
    });
}

void RuleDialog::closeCommand() {
    closeWithoutApplying();
}
