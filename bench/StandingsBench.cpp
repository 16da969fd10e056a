// The companion program on forty years of daily play (14,600 day sheets, four
// games each on record: 58,400 games, a record kept from the first evening):
// opening its window until table and chart have painted, a change of period,
// and the CSV export; the read of the file and its load as yardsticks. Runs on
// the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "Comparison.h"
#include "DataFolder.h"
#include "IoFloor.h"
#include "platform/MemoryReuse.h"
#include "platform/qt/ProgramFont.h"
#include "standings/core/ExportFile.h"
#include "standings/core/StandingsTable.h"
#include "standings/gui/StandingsWindow.h"
#include "storage/GamesRecord.h"
#include "storage/IniDocument.h"
#include "support/RecordedGames.h"
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

using namespace ledger;
using namespace platform;
using namespace standings;

namespace {

using Clock = std::chrono::steady_clock;

// Fractional seconds, the unit SetIterationTime takes; the steady clock keeps a change of the
// system time out of the result.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Opening: the window made, the folder read, shown and painted. Closing is
// not timed.
void Open(benchmark::State& state, const DataFolder& folder) {
    // Declared ahead of the loop so that it outlives every window built on it.
    ScriptedMessageBoxes boxes;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto window = std::make_unique<StandingsWindow>(boxes);
        window->openFolder(folder.Dir());
        window->show();
        QApplication::processEvents();
        state.SetIterationTime(SecondsSince(start));
        // The time is already stored, so destroying the window and draining its remaining events
        // stays out of this pass and cannot spill into the next one.
        window.reset();
        QApplication::processEvents();
    }
}

// A change to `period` from the other one, until repainted.
void ChangePeriod(benchmark::State& state, StandingsWindow& window, const Period& period,
                  const Period& other) {
    for (auto _ : state) {
        // Without this step back, every pass after the first would set the period the window
        // already shows. Its repaint is finished before the clock starts, so only the change to
        // `period` counts.
        window.setPeriod(other);
        QApplication::processEvents();
        const Clock::time_point start = Clock::now();
        window.setPeriod(period);
        QApplication::processEvents();
        state.SetIterationTime(SecondsSince(start));
    }
}

// Four games of every evening on record, seated from the evening's players.
void WriteGamesRecord(const DataFolder& folder) {
    const LedgerHistory history = ReadLedgerHistory(ReadLedgerFolder(folder.Dir()));
    std::string bytes = GamesRecordHeader();
    for (const RunRecord& run : history.Runs()) {
        const std::span<const RunEntry> entries = history.EntriesOf(run);
        for (std::int32_t number = 1; number <= 4; ++number) {
            RecordedGame game = RecordedGameOn(run.key, number);
            // Each game adds up to 100000: game 1 has 44000, 30000, 20000 and 6000, game 4 has
            // 41000, 30000, 20000 and 9000. The order stays descending throughout, which lets the
            // seat index serve as the rank below.
            const std::array<std::int32_t, 4> points = {45000 - number * 1000, 30000, 20000,
                                                        5000 + number * 1000};
            for (std::size_t seat = 0; seat < 4; ++seat) {
                // Each game starts one player further on: with 8 entries, game 1 seats entries 1
                // to 4 and game 4 seats entries 4 to 7. Four different players need at least four
                // entries in the evening.
                const RunEntry& entry =
                    entries[(seat + static_cast<std::size_t>(number)) % entries.size()];
                // Shugi is 0, the rank is the seat counted from 1, and the amount is a tenth of
                // the distance from 30000: in game 1 that gives 1400, 0, -1000 and -2400.
                game.seats[seat] = {history.Players()[entry.player].name, points[seat], 0,
                                    static_cast<std::int32_t>(seat + 1),
                                    (points[seat] - 30000) / 10};
            }
            bytes += GameRecordLine(game);
        }
    }
    folder.Write("Games.csv", bytes);
}

} // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse(); // as the program does
    // Has to come before the QApplication, which picks its platform plugin while it is
    // constructed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes its own options out of argc and argv first, then the benchmark library takes its
    // own; whatever is left after both is reported as unrecognized and ends the run.
    QApplication app(argc, argv);
    useWindowFontThroughout();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const DataFolder folder(datafiles::kFortyYears);
    // Must precede every read of this folder below, or the window and the histories would load
    // without the games.
    WriteGamesRecord(folder);
    // The CSV files go to a folder of their own, so that exporting does not add files to the one
    // the other benchmarks read.
    const DataFolder exports(0);
    const std::string dayFile = folder.File("Day.ini");
    // For benchmarks that call SetIterationTime themselves: without manual time, the untimed
    // closing or the step back to the other period would be counted too.
    const auto manual = [](benchmark::internal::Benchmark* b) {
        b->UseManualTime()->Unit(benchmark::kMillisecond);
    };

    // Registering only stores the callable. It holds main's locals by reference, so they have to
    // stay alive until RunAndCompare at the end.
    manual(benchmark::RegisterBenchmark("Standings/Open/14600",
                                        [&](benchmark::State& state) { Open(state, folder); }));
    // The same forty years before the record began: the window's own share
    // of the opening weighs most there.
    const DataFolder withoutRecord(datafiles::kFortyYears);
    manual(benchmark::RegisterBenchmark("Standings/OpenWithoutRecord/14600",
                                        [&](auto& state) { Open(state, withoutRecord); }));

    // One window, opened and painted once, serves all three period benchmarks, so none of them
    // includes the cost of opening.
    ScriptedMessageBoxes boxes;
    StandingsWindow window(boxes);
    window.openFolder(folder.Dir());
    window.show();
    QApplication::processEvents();
    manual(benchmark::RegisterBenchmark("Standings/PeriodChange/ToAllTime/14600", [&](auto& state) {
        ChangePeriod(state, window, Period::AllTime(), Period::Year(2020));
    }));
    manual(benchmark::RegisterBenchmark("Standings/PeriodChange/ToYear/14600", [&](auto& state) {
        ChangePeriod(state, window, Period::Year(2020), Period::AllTime());
    }));
    // Starts from 2021, a year that does not contain June 2020, so the two periods share no
    // evening.
    manual(benchmark::RegisterBenchmark("Standings/PeriodChange/ToMonth/14600", [&](auto& state) {
        ChangePeriod(state, window, Period::Month(2020, 6), Period::Year(2021));
    }));

    // The export as the menu command makes it, after its dialog: the table of
    // all forty years as CSV, saved durably.
    const LedgerHistory history = ReadLedgerHistory(ReadLedgerFolder(folder.Dir()));
    const std::string csvPath = exports.File("standings.csv");
    // The history is read once outside the loop; each pass covers computing the rows, formatting
    // them and writing the file. Nothing has to be left out, so the library's own timing is used.
    benchmark::RegisterBenchmark("Standings/CsvExport/14600", [&](benchmark::State& state) {
        for (auto _ : state) {
            const std::vector<StandingRow> rows = ComputeStandings(history, Period::AllTime());
            WriteExportFile(folder.Dir(), csvPath,
                            StandingsCsv(history, rows, CsvEncoding::Utf8WithByteOrderMark));
        }
    })->Unit(benchmark::kMillisecond);
    // Built once with the same calls as the export, so that the floor writes identical bytes to
    // the same path and times the writing alone.
    const std::string csvBytes = StandingsCsv(history, ComputeStandings(history, Period::AllTime()),
                                              CsvEncoding::Utf8WithByteOrderMark);
    benchmark::RegisterBenchmark("Standings/CsvWriteFloor", [&](benchmark::State& state) {
        for (auto _ : state)
            floors::ReplaceDurably(csvPath, csvBytes);
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark("Standings/ReadFloor/14600", [&](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(floors::ReadAndCountLines(dayFile));
    })->Unit(benchmark::kMillisecond);
    // A new document in each pass makes Load start from an empty object every time.
    benchmark::RegisterBenchmark("Standings/IniLoad/14600", [&](benchmark::State& state) {
        for (auto _ : state) {
            IniDocument document(dayFile);
            document.Load();
            benchmark::DoNotOptimize(document.SectionCount());
        }
    })->Unit(benchmark::kMillisecond);
    // Asking for the number of runs gives DoNotOptimize a value that depends on the whole read, so
    // the work cannot be dropped.
    benchmark::RegisterBenchmark("Standings/ReadHistory/14600", [&](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(
                ReadLedgerHistory(ReadLedgerFolder(folder.Dir())).Runs().size());
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark("Standings/ReadHistoryWithoutRecord/14600", [&](auto& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(
                ReadLedgerHistory(ReadLedgerFolder(withoutRecord.Dir())).Runs().size());
    })->Unit(benchmark::kMillisecond);

    // Comes last, after every registration and while the captured folders and window still exist.
    // The benchmark names here repeat the registered ones exactly, so renaming one means changing
    // both places.
    comparison::RunAndCompare({
        {"opening, table and chart, 40 years",
         "Standings/Open/14600",
         {{"read floor of Day.ini", "Standings/ReadFloor/14600"},
          {"load of Day.ini (IniDocument)", "Standings/IniLoad/14600"},
          {"both files read into the history", "Standings/ReadHistory/14600", 2}},
         100},
        {"opening, table and chart, 40 years without the games record",
         "Standings/OpenWithoutRecord/14600",
         {{"both files read into the history", "Standings/ReadHistoryWithoutRecord/14600", 2}},
         100},
        // The statistics of the games on record are computed at each change.
        {"period change to 全期間, 40 years", "Standings/PeriodChange/ToAllTime/14600", {}, 16},
        {"period change to a year, 40 years", "Standings/PeriodChange/ToYear/14600", {}, 16},
        {"period change to a month, 40 years", "Standings/PeriodChange/ToMonth/14600", {}, 16},
        {"CSV export, 40 years",
         "Standings/CsvExport/14600",
         {{"durable-write floor, same bytes", "Standings/CsvWriteFloor"}},
         20},
    });
    return 0;
}
