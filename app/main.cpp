/*
 * Starts the desktop program: it sets up the Qt application and its look, has the data folder
 * prepared, then builds the evening and the main window and runs the event loop until that window
 * closes. The objects sit on main's stack in the order they need each other, so the window is
 * destroyed before the evening and the message boxes it was given.
 */
#include "evening/Evening.h"
#include "platform/AppDir.h"
#include "platform/Clock.h"
#include "platform/MemoryReuse.h"
#include "platform/qt/ProgramDesktop.h"
#include "platform/qt/ProgramFont.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtMessageBoxes.h"
#include "ui/DataFolderStartup.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

using namespace evening;
using namespace platform;

int main(int argc, char* argv[]) {
    KeepFreedMemoryForReuse();
    QApplication app(argc, argv);
    useWindowFontThroughout();
    useProgramDesktop(QStringLiteral(":/jansettle.svg"));
    useProgramStyle();

    QtMessageBoxes boxes;
    // A renamed copy loads the INI file of its own name at start-up.
    const std::string executableName =
        QFile::encodeName(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
            .toStdString();
    AppContext context{boxes, ExecutableDirectory(), executableName, SystemNow};
    const DataFolderStartup dataFolder = prepareDataFolder(context);
    if (!dataFolder.proceed)
        return 0;
    Evening evening(context.applicationDir, context.executableName, context.clock);
    MainWindow mainWindow(evening, boxes);
    // The program ends with the main window, whatever side window is still shown.
    QApplication::setQuitOnLastWindowClosed(false);
    // With quitting on the last closed window switched off, this signal is what makes app.exec()
    // return.
    QObject::connect(&mainWindow, &MainWindow::closed, &app, &QApplication::quit);
    mainWindow.show();
    return app.exec();
}
