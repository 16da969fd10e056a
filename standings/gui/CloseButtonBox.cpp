/*
 * Appends a button box to a dialog's layout and ties it to the dialog's close.
 */
#include "standings/gui/CloseButtonBox.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

void addCloseButtonBox(QDialog* dialog, QBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // 閉じる, as the main program's windows name it.
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    // A Close button has the reject role, so its click emits rejected.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(buttons);
}
