// The least a Qt program that shows text does: one label in the program's
// window font, ended once it has painted.

#include "FirstPaintExit.h"
#include "platform/qt/ProgramFont.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("本日分"));
    label.setFont(windowFont());
    new FirstPaintExit(&label);
    label.show();
    return app.exec();
}
