// The least a Qt program that shows text does: one label in the program's
// window font, ended once it has painted.

#include "FirstPaintExit.h"
#include "platform/qt/FixedWindow.h"

#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    InstallJapaneseFontSubstitution();
    QLabel label(QStringLiteral("本日分"));
    QFont font(WindowFontFamily());
    font.setPixelSize(12);
    label.setFont(font);
    new FirstPaintExit(&label);
    label.show();
    return app.exec();
}
