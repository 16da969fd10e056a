// The program's start-up as its main() does it, on the data folder given as
// the argument, ended once the main window has painted.

#include "FirstPaintExit.h"
#include "evening/Evening.h"
#include "platform/MemoryReuse.h"
#include "platform/qt/ProgramDesktop.h"
#include "platform/qt/ProgramFont.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtMessageBoxes.h"
#include "ui/DataFolderStartup.h"
#include "ui/MainWindow.h"

#include <QApplication>

using namespace evening;
using namespace platform;

int main(int argc, char* argv[]) {
    KeepFreedMemoryForReuse(); // as the program does
    if (argc != 2)
        return 2;
    QApplication app(argc, argv);
    useWindowFontThroughout();
    useProgramDesktop(QStringLiteral(":/jansettle.svg"));
    useProgramStyle();
    QtMessageBoxes boxes;
    AppContext context{boxes, argv[1], "jansettle", SystemNow};
    const DataFolderStartup dataFolder = prepareDataFolder(context);
    if (!dataFolder.proceed)
        return 3;
    Evening evening(context.applicationDir, context.executableName, context.clock);
    MainWindow mainWindow(evening, boxes);
    new FirstPaintExit(&mainWindow);
    mainWindow.show();
    // A message box would wait for an answer: a probe that has not painted by
    // then has failed.
    QTimer::singleShot(20000, [] { std::_Exit(4); });
    return app.exec();
}
