#include "ui/AddMember.h"

#include "platform/CodePage.h"
#include "platform/qt/CommandWrapper.h"
#include "platform/qt/EditBoxFocus.h"
#include "platform/qt/WindowHandOver.h"
#include "storage/Ledger.h"
#include "ui/NameText.h"
#include "ui/ParticipantName.h"
#include "ui/PointConversion.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

// Enter clicks the focused button, as on the Windows desktop; no button is
// the default of the window.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(true);
    return button;
}

QString Message(NameFault fault) {
    return QString::fromStdString(NameFaultMessage(fault));
}

} // namespace

TfrmADDMember::TfrmADDMember(AppContext& context, Forms& forms)
    : CaptionedSideWindow(context, forms, "frmADDMember", QStringLiteral("参加者追加"),
                          QSize(233, 81)) {
    CreateControls();
}

void TfrmADDMember::CreateControls() {
    // Created in tab order: the window's tab chain starts at the first.
    btnAdd = Button(this, "btnAdd", QStringLiteral("追加"), {32, 44, 75, 25});
    btnClose = Button(this, "btnClose", QStringLiteral("閉じる"), {126, 44, 75, 25});
    edtAddName = new QLineEdit(this);
    edtAddName->setObjectName("edtAddName");
    edtAddName->setGeometry(16, 12, 201, 20);

    connect(btnAdd, &QPushButton::clicked, this,
            [this] { RunCommand(context_.boxes, [this] { btnAddClick(); }); });
    connect(btnClose, &QPushButton::clicked, this,
            [this] { RunCommand(context_.boxes, [this] { btnCloseClick(); }); });
}

void TfrmADDMember::Open() {
    DisableMainWindow(forms_.frmMAIN);
    ShowSideWindow(this, forms_.frmMAIN);
    edtAddName->setFocus();
}

void TfrmADDMember::btnAddClick() {
    const std::optional<std::string> typed = Utf8ToCp932(edtAddName->text().toStdString());
    if (!typed) {
        RefuseAndKeep(Message(NameFault::NotInCodePage));
        return;
    }
    const std::string name = TrimParticipantName(*typed);
    if (name.empty()) {
        RefuseAndEmpty(QStringLiteral("追加参加者名を入力してください。"));
        return;
    }
    if (const NameFault fault = FindNameFault(name); fault != NameFault::None) {
        RefuseAndKeep(Message(fault));
        return;
    }
    if (IsRegistered(name)) {
        RefuseAndEmpty(QStringLiteral("同じ名前の人がすでに登録されています。"));
        return;
    }

    TfrmMAIN& main = *forms_.frmMAIN;
    RegisterParticipant(main.EXINIFile, name);
    for (QComboBox* box : main.NameBoxes)
        AddNameItem(box, name);
    context_.boxes.Information(QStringLiteral("参加者を追加しました。"), BoxButtons::Yes);
    edtAddName->clear();
    edtAddName->setFocus();
}

// Registering a name again would reset that participant's total to 0. The
// name box's match ignores letter case; the file is asked as well, for a name
// written there since the boxes were filled (by another copy of the program).
bool TfrmADDMember::IsRegistered(const std::string& name) const {
    TfrmMAIN& main = *forms_.frmMAIN;
    if (main.NameBoxes[1]->findText(NameForDisplay(name), Qt::MatchFixedString) >= 0)
        return true;
    for (const std::string& registered : ReadParticipants(main.EXINIFile)) {
        if (SameTextAscii(registered, name))
            return true;
    }
    return false;
}

void TfrmADDMember::RefuseAndEmpty(const QString& warning) {
    context_.boxes.Warning(warning, BoxButtons::Yes);
    edtAddName->clear();
    FocusWithTextSelected(edtAddName);
}

// The text stays so that it can be corrected.
void TfrmADDMember::RefuseAndKeep(const QString& warning) {
    context_.boxes.Warning(warning, BoxButtons::Yes);
    FocusWithTextSelected(edtAddName);
}

void TfrmADDMember::btnCloseClick() {
    ReturnToMainWindow(forms_.frmMAIN, this);
}

void TfrmADDMember::CloseCommand() {
    RunCommand(context_.boxes, [this] { btnCloseClick(); });
}
