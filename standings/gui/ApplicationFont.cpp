/*
 * Sets the font that WindowFont returns as the application-wide default.
 */
#include "standings/gui/ApplicationFont.h"

#include "platform/qt/ProgramFont.h"

#include <QApplication>

void UseJansettleFont() {
    QApplication::setFont(WindowFont());
}
