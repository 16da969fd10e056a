/*
 * Lets the user register participants one after another in a small modal window. The add button
 * passes the typed text to the Evening, which decides whether the name is accepted; the dialog
 * only shows the outcome and prepares the edit box for the next try. Both button commands go
 * through run(), so errors end in the error box.
 */
#include "ui/AddParticipantDialog.h"

#include "evening/Evening.h"
#include "platform/qt/EditBoxFocus.h"
#include "platform/qt/MessageBoxes.h"

#include <QLineEdit>
#include <QPushButton>

using namespace evening;

namespace {

// Enter clicks the focused button, as on the Windows desktop (the side window
// sees to it); no button is the default of the window.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // Set explicitly, since a push button inside a QDialog is auto-default unless told otherwise.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The Evening is kept by reference and must outlive the dialog.
AddParticipantDialog::AddParticipantDialog(Evening& evening, MessageBoxes& boxes,
                                           QWidget* mainWindow)
    : CaptionedSideWindow(boxes, mainWindow, "addParticipantDialog", QStringLiteral("参加者追加"),
                          QSize(233, 81), Modality::Modal),
      evening_(evening) {
    createControls();
}

void AddParticipantDialog::createControls() {
    // Created in tab order: the window's tab chain starts at the first.
    addButton_ = button(this, "addButton", QStringLiteral("追加"), {32, 44, 75, 25});
    closeButton_ = button(this, "closeButton", QStringLiteral("閉じる"), {126, 44, 75, 25});
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName("nameEdit");
    nameEdit_->setGeometry(16, 12, 201, 20);
    nameEdit_->setAccessibleName(QStringLiteral("参加者名"));

    connect(addButton_, &QPushButton::clicked, this, &AddParticipantDialog::addParticipant);
    connect(closeButton_, &QPushButton::clicked, this, &AddParticipantDialog::closeWindow);
}

void AddParticipantDialog::open() {
    showOverMainWindow();
    // The edit box was created last and so follows both buttons in the tab chain; without this
    // call typing would not start in it.
    nameEdit_->setFocus();
}

void AddParticipantDialog::addParticipant() {
    run([this] {
        const Registration registration =
            evening_.RegisterParticipant(nameEdit_->text().toStdString());
        // A refusal leaves the dialog open and emits nothing. The focus moves only after the
        // warning returns.
        if (!registration.registered) {
            boxes_.warning(this, QString::fromStdString(registration.refusal), BoxButtons::Yes);
            // A text that can be corrected stays.
            if (!registration.keepText)
                nameEdit_->clear();
            focusRefusedField();
            return;
        }
        // Emitted before the message box, so directly connected slots have run by the time the
        // user reads that the name was added.
        emit participantRegistered();
        boxes_.information(this, QStringLiteral("参加者を追加しました。"), BoxButtons::Yes);
        nameEdit_->clear();
        nameEdit_->setFocus();
    });
}

void AddParticipantDialog::focusRefusedField() {
    focusWithTextSelected(nameEdit_);
}

void AddParticipantDialog::closeWindow() {
    run([this] { returnToMainWindow(); });
}

// Replaces the inherited close command, so Escape, which arrives through reject(), takes the same
// path as the close button.
void AddParticipantDialog::closeCommand() {
    closeWindow();
}
