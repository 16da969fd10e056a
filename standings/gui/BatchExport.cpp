#include "standings/gui/BatchExport.h"

#include "standings/core/ExportFile.h"
#include "standings/core/LedgerHistory.h"
#include "standings/core/RunningBalance.h"
#include "standings/core/Standings.h"
#include "standings/gui/StandingsImage.h"

#include <QFile>

namespace {

constexpr std::size_t kLinesShown = 8;

std::string FileNameBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

int RunBatchExport(const StandingsRequest& request, const std::string& folder, QString& messages) {
    const auto fail = [&](const std::string& why) {
        messages += QStringLiteral("jansettle-standings: ") + QString::fromStdString(why) +
                    QStringLiteral("\n");
        return kFolderOrFileError;
    };
    try {
        const LedgerHistory history = ReadLedgerHistory(ReadLedgerFolder(folder));
        const ReadNotes& notes = history.Notes();
        // A data file that cannot be read at all (a folder of its name too),
        // or a folder without either file, would give a table that is wrong
        // or empty without saying so in the file a script gets.
        for (const std::string& error : {notes.day.error, notes.playerDate.error}) {
            if (!error.empty())
                return fail(error);
        }
        const std::string notesLine = ReadNotesLine(notes);
        if (notes.day.missing && notes.playerDate.missing)
            return fail(notesLine);
        if (!notesLine.empty())
            messages += QString::fromStdString(notesLine) + QStringLiteral("\n");

        const std::vector<StandingRow> rows = ComputeStandings(history, request.period);
        if (request.csvPath)
            WriteExportFile(folder, FileNameBytes(*request.csvPath),
                            StandingsCsv(history, rows, request.encoding));
        if (request.pngPath) {
            const std::vector<BalanceLine> lines = RunningBalances(history, request.period);
            const QImage image = RenderStandingsImage({history, PictureTitle(request.period), rows,
                                                       lines, TopPlayers(rows, kLinesShown)});
            WriteExportFile(folder, FileNameBytes(*request.pngPath), PngBytes(image));
        }
        return 0;
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}
