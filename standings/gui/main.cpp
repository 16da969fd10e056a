#include "platform/MemoryReuse.h"
#include "platform/qt/ProgramDesktop.h"
#include "platform/qt/ProgramFont.h"
#include "platform/qt/QtMessageBoxes.h"
#include "standings/core/StandingsTable.h"
#include "standings/gui/BatchExport.h"
#include "standings/gui/CommandLine.h"
#include "standings/gui/StandingsModel.h"
#include "standings/gui/StandingsWindow.h"
#include "standings/gui/WindowSettings.h"
#include "storage/LedgerFolder.h"

#include <QApplication>

#include <cstdio>

using namespace platform;
using namespace standings;
using namespace ledger;

namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
}

// Qt's own notices (a missing runtime folder, what the offscreen platform of
// an export cannot do) are for developers: a user's terminal and a script's
// standard error get only the program's own words. A developer who sets
// QT_LOGGING_RULES sees them all again.
void keepOnlyQtFailures(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg)
        return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char* argv[]) {
    KeepFreedMemoryForReuse();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (!parsed.request) {
        print(parsed.exit.code == 0 ? stdout : stderr, parsed.exit.text);
        return parsed.exit.code;
    }
    const StandingsRequest& request = *parsed.request;
    // An export draws without a screen, so that a script needs no display.
    if (request.exports() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        qInstallMessageHandler(keepOnlyQtFailures);

    QApplication app(argc, argv);
    useWindowFontThroughout();

    if (request.exports()) {
        QString messages;
        const int code = runBatchExport(request, dataFolderBytes(request.dataFolders), messages);
        print(stderr, messages);
        return code;
    }

    // The window opens where it was last used: the folders (unless --data
    // names some), the period (unless --from or --to give one) and the size.
    useProgramDesktop(QStringLiteral(":/jansettle-standings.svg"));
    QtMessageBoxes boxes;
    WindowSettings settings;
    StandingsWindow window(boxes, &settings);
    const std::optional<Period> keptPeriod = settings.keptPeriod();
    try {
        window.openFolders(dataFolderBytes(request.dataFolders.isEmpty() ? settings.folders()
                                                                         : request.dataFolders));
        const LedgerHistory& history = *window.model().history();
        if (history.Notes().day.missing && history.Notes().playerDate.missing)
            print(stderr, QStringLiteral("jansettle-standings: %1\n")
                              .arg(QString::fromStdString(HistoryNotesLine(history))));
    } catch (const DataFolderError& error) {
        // Started from a menu there is no terminal to read this: the window
        // says it too, and offers to choose the folder.
        print(stderr,
              QStringLiteral("jansettle-standings: %1\n").arg(QString::fromUtf8(error.what())));
        window.showFolderProblem(QString::fromUtf8(error.what()));
    }
    if (request.period != Period::AllTime())
        window.setPeriod(request.period);
    else if (keptPeriod)
        window.setPeriod(*keptPeriod);
    window.show();
    return app.exec();
}
