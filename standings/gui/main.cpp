#include "platform/AppDir.h"
#include "platform/MemoryReuse.h"
#include "platform/qt/ProgramDesktop.h"
#include "platform/qt/QtMessageBoxes.h"
#include "standings/core/LedgerFolder.h"
#include "standings/gui/ApplicationFont.h"
#include "standings/gui/BatchExport.h"
#include "standings/gui/CommandLine.h"
#include "standings/gui/StandingsWindow.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
}

// The offscreen platform of an export says at each drawing that it cannot size
// windows, which a script's standard error need not carry.
void DropOffscreenNotices(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (type == QtWarningMsg && message.contains(QLatin1String("propagateSizeHints")))
        return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char* argv[]) {
    KeepFreedMemoryForReuse();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (!parsed.request) {
        Print(parsed.exit.code == 0 ? stdout : stderr, parsed.exit.text);
        return parsed.exit.code;
    }
    const StandingsRequest& request = *parsed.request;
    // An export draws without a screen, so that a script needs no display.
    if (request.Exports() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (request.Exports())
        qInstallMessageHandler(DropOffscreenNotices);

    QApplication app(argc, argv);
    UseJansettleFont();

    const std::string folder = request.dataFolder.isEmpty()
                                   ? ExecutableDirectory()
                                   : QFile::encodeName(request.dataFolder).toStdString();
    if (request.Exports()) {
        QString messages;
        const int code = RunBatchExport(request, folder, messages);
        Print(stderr, messages);
        return code;
    }

    UseProgramDesktop(QStringLiteral(":/jansettle-standings.svg"));
    QtMessageBoxes boxes;
    StandingsWindow window(boxes);
    try {
        window.OpenFolder(folder);
    } catch (const EDataFolderError& error) {
        Print(stderr,
              QStringLiteral("jansettle-standings: %1\n").arg(QString::fromUtf8(error.what())));
        return kFolderOrFileError;
    }
    if (request.period != Period::AllTime())
        window.SetPeriod(request.period);
    window.show();
    return app.exec();
}
