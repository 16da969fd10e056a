#include "standings/gui/ApplicationFont.h"

#include "platform/qt/FixedWindow.h"

#include <QApplication>
#include <QFont>

namespace {

constexpr int kFontPixels = 12;

} // namespace

void UseJansettleFont() {
    InstallJapaneseFontSubstitution();
    QFont font(WindowFontFamily());
    font.setPixelSize(kFontPixels);
    QApplication::setFont(font);
}
