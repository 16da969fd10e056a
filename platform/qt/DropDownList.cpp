/*
 * Asks for the program style and caps the box's list at ten visible rows.
 */
#include "platform/qt/DropDownList.h"

#include "platform/qt/ProgramStyle.h"

#include <QComboBox>

namespace {

constexpr int kVisibleRows = 10;

} // namespace

void openListBelow(QComboBox* box) {
    useProgramStyle();
    box->setMaxVisibleItems(kVisibleRows);
}
