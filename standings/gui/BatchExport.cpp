/*
 * Runs a whole export on one path: it reads the pooled folders, gives up on read errors, computes
 * the rows for the period, then writes the CSV and after it the picture, both from those same
 * rows. What goes to standard error gathers in `messages`, and a standard exception thrown on the
 * way ends in the same exit code as a read error.
 */
#include "standings/gui/BatchExport.h"

#include "standings/core/ExportFile.h"
#include "standings/core/LedgerHistory.h"
#include "standings/core/RunningBalance.h"
#include "standings/core/Standings.h"
#include "standings/core/StandingsTable.h"
#include "standings/gui/StandingsImage.h"

#include <QFile>

using namespace standings;

namespace {

// Goes to TopPlayers for the picture alone; the CSV is made from all the rows.
constexpr std::size_t kLinesShown = 8;

std::string fileNameBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

int runBatchExport(const StandingsRequest& request, const std::vector<std::string>& folders,
                   QString& messages) {
    const auto fail = [&](const std::string& why) {
        messages += QStringLiteral("jansettle-standings: ") + QString::fromStdString(why) +
                    QStringLiteral("\n");
        return kFolderOrFileError;
    };
    try {
        const LedgerHistory history = ReadLedgerHistories(folders);
        const ReadNotes& notes = history.Notes();
        // A data file that cannot be read at all (a folder of its name too),
        // or no folder with either file, would give a table that is wrong
        // or empty without saying so in the file a script gets.
        std::vector<const ReadNotes*> folderNotes = {&notes};
        for (const PooledFolder& folder : history.Folders())
            folderNotes.push_back(&folder.notes);
        for (const ReadNotes* read : folderNotes) {
            // The first error found, a folder's day before its playerDate, ends the export before
            // anything is written.
            for (const std::string& error : {read->day.error, read->playerDate.error}) {
                if (!error.empty())
                    return fail(error);
            }
        }
        const std::string notesLine = HistoryNotesLine(history);
        // With just one of the two missing, the notes are printed and the export goes on.
        if (notes.day.missing && notes.playerDate.missing)
            return fail(notesLine);
        if (!notesLine.empty())
            messages += QString::fromStdString(notesLine) + QStringLiteral("\n");

        const std::vector<StandingRow> rows = ComputeStandings(history, request.period);
        if (request.csvPath)
            WriteExportFile(folders, fileNameBytes(*request.csvPath),
                            StandingsCsv(history, rows, request.encoding));
        // A CSV written above stays when the picture fails: the exit code is then
        // kFolderOrFileError all the same.
        if (request.pngPath) {
            const std::vector<BalanceLine> lines = RunningBalances(history, request.period);
            const QImage image = renderStandingsImage({history, pictureTitle(request.period), rows,
                                                       lines, TopPlayers(rows, kLinesShown)});
            WriteExportFile(folders, fileNameBytes(*request.pngPath), pngBytes(image));
        }
        return 0;
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}
