// Booking a game and taking it back against the floor of their own I/O: the
// two files read, the journal written and synced, both files replaced
// durably and the journal removed, with the same bytes. And the booking with
// the games record against the booking without it: the record's line is
// appended, so its history must not weigh.

#include "Comparison.h"
#include "DataFolder.h"
#include "IoFloor.h"
#include "platform/MemoryReuse.h"
#include "storage/Journal.h"
#include "storage/Ledger.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace ledger;
using namespace platform;
using namespace scoring;

namespace {

using datafiles::kFortyYears;
using datafiles::kOneYear;
using datafiles::kTenYears;

const char* const kRunKey = "2026/12/14_9:05_Back";

SeatResults OneGame() {
    const auto names = datafiles::ParticipantNames();
    SeatResults game;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        game[seat].name = names[static_cast<size_t>(seat) * 3];
        game[seat].gameAmount = seat * 100 - 250;
    }
    return game;
}

// The game's line in the record, and a record of `sheets` evenings of eight
// games each.
RecordedGame OneRecordedGame(int number) {
    const SeatResults game = OneGame();
    RecordedGame recorded{kRunKey, number, "2026/12/14", "21:30:05", {50, 10000, 20000, 30000, 500},
                          {}};
    for (int seat = 1; seat <= kSeatCount; ++seat)
        recorded.seats[static_cast<size_t>(seat - 1)] = {game[seat].name, 31200 - seat * 1000,
                                                         seat - 2, seat, game[seat].gameAmount};
    return recorded;
}

std::string Record(int sheets) {
    std::string record = GamesRecordHeader();
    for (int game = 0; game < sheets * 8; ++game)
        record += GameRecordLine(OneRecordedGame(game % 8 + 1));
    return record;
}

std::string Label(const char* what, int sheets) {
    return std::string(what) + "/" + std::to_string(sheets);
}

void BookOneGame(benchmark::State& state, int sheets) {
    DataFolder folder(sheets);
    IniStore ini(folder.Dir(), "jansettle");
    const SeatResults game = OneGame();
    for (auto _ : state)
        BookGame(ini, kRunKey, game);
}

void BookOneGameWithTheRecord(benchmark::State& state, int sheets) {
    DataFolder folder(sheets);
    // On disk before the first booking: its first sync must not be the one
    // that writes the whole history out.
    floors::WriteDurably(folder.File(kGamesFile), Record(sheets));
    IniStore ini(folder.Dir(), "jansettle");
    const SeatResults game = OneGame();
    const RecordedGame recorded = OneRecordedGame(9);
    for (auto _ : state)
        BookGame(ini, kRunKey, game, recorded);
}

void TakeBackOneGame(benchmark::State& state, int sheets) {
    DataFolder folder(sheets);
    IniStore ini(folder.Dir(), "jansettle");
    const SeatResults game = OneGame();
    BookGame(ini, kRunKey, game);
    for (auto _ : state)
        TakeBackGame(ini, kRunKey, game, nullptr);
}

// The I/O of one change of both files, with the bytes a booking gives.
void IoFloorOfOneChange(benchmark::State& state, int sheets) {
    DataFolder folder(sheets);
    const std::string day = folder.File(kDayFile);
    const std::string totals = folder.File(kPlayerDateFile);
    const std::string journalPath = folder.File(kJournalFile);
    const std::string dayBefore = floors::ReadWhole(day);
    const std::string totalsBefore = floors::ReadWhole(totals);
    {
        IniStore ini(folder.Dir(), "jansettle");
        BookGame(ini, kRunKey, OneGame());
    }
    const std::string dayAfter = floors::ReadWhole(day);
    const std::string totalsAfter = floors::ReadWhole(totals);
    // A journal of the same size, its hashes and checks made once, outside
    // the loop: the floor is the I/O alone.
    const Journal journal{
        LedgerOperation::BookGame,
        0,
        {{kDayFile, FileState::Existing(dayBefore), FileState::Existing(dayAfter), dayBefore},
         {kPlayerDateFile, FileState::Existing(totalsBefore), FileState::Existing(totalsAfter),
          totalsBefore}}};
    const std::string journalBytes = EncodeJournal(journal);
    for (auto _ : state) {
        benchmark::DoNotOptimize(floors::ReadWhole(day));
        benchmark::DoNotOptimize(floors::ReadWhole(totals));
        floors::WriteDurably(journalPath, journalBytes);
        floors::ReplaceDurably(day, dayAfter);
        floors::ReplaceDurably(totals, totalsAfter);
        floors::RemoveDurably(journalPath);
    }
}

void Register(const std::string& name, void (*body)(benchmark::State&, int), int sheets) {
    benchmark::RegisterBenchmark(name.c_str(), body, sheets)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse(); // as the program does
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::vector<comparison::Case> cases;
    // Against the I/O floor: at most 1.2x at ten years and 1.3x at forty,
    // where hashing and building the bytes weigh most beside the I/O.
    const std::pair<int, double> targets[] = {
        {kOneYear, 1.2}, {kTenYears, 1.2}, {kFortyYears, 1.3}};
    for (const auto& [sheets, target] : targets) {
        Register(Label("BookGame/Ours", sheets), BookOneGame, sheets);
        Register(Label("TakeBackGame/Ours", sheets), TakeBackOneGame, sheets);
        Register(Label("ChangeOfBothFiles/IoFloor", sheets), IoFloorOfOneChange, sheets);
        const std::string years = std::to_string(sheets / kOneYear) + " years";
        const std::string floor = Label("ChangeOfBothFiles/IoFloor", sheets);
        cases.push_back({"BookGame, " + years,
                         Label("BookGame/Ours", sheets),
                         {{"its I/O floor", floor, target}}});
        cases.push_back({"TakeBackGame, " + years,
                         Label("TakeBackGame/Ours", sheets),
                         {{"its I/O floor", floor, target}}});
    }
    // The record at most 1.1x what the booking costs without it.
    for (const int sheets : {kTenYears, kFortyYears}) {
        const std::string years = std::to_string(sheets / kOneYear) + " years";
        Register(Label("BookGame/WithTheRecord", sheets), BookOneGameWithTheRecord, sheets);
        cases.push_back({"BookGame with the games record, " + years,
                         Label("BookGame/WithTheRecord", sheets),
                         {{"without it", Label("BookGame/Ours", sheets), 1.1}}});
    }
    comparison::RunAndCompare(cases);
    return 0;
}
