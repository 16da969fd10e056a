/*
 * Focuses an edit box, then selects all of its text.
 */
#include "platform/qt/EditBoxFocus.h"

#include <QLineEdit>

void focusWithTextSelected(QLineEdit* edit) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}
