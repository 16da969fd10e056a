#include "platform/qt/EditBoxFocus.h"

#include <QLineEdit>

void FocusWithTextSelected(QLineEdit* edit) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}
