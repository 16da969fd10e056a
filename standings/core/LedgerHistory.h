#pragma once

#include "storage/DaySheetKey.h"
#include "storage/GamesRecord.h"
#include "storage/LedgerFolder.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace standings {

// Every run the day sheets of "Day.ini" hold, every all-time total of
// "PlayerDate.ini" and every game of "Games.csv", read once from the folder's
// bytes, with what could not be read counted rather than dropped in silence.

struct PlayerRecord {
    std::string name;                      // code page 932, as first written
    bool registered = false;               // a key of the section Participant
    std::optional<std::int32_t> fileTotal; // its value there, when an integer
    std::int64_t daySheetSum = 0;          // the sum of its day-sheet values, all runs
    bool onDaySheets = false;              // a value on some day sheet
};

struct RunEntry {
    std::uint32_t player = 0;
    std::int32_t amount = 0;
};

// A game of the record, its seats' players numbered as the runs' are.
struct GameOnRecord {
    ledger::RecordedGame game;
    std::uint32_t folder = 0;  // of a pooled history: the folder it was read from
    ledger::CalendarDate date; // of its day sheet, which the record's reader checked
    long long day = 0;         // DaysSinceEpoch(date)
    std::array<std::uint32_t, 4> players{};
};

// What the rank statistics read of a game on record, kept apart from the
// game's texts: a period's games are tallied from a few bytes each, not from
// the hundreds a whole game takes.
struct GameTally {
    ledger::CalendarDate date;
    std::array<std::uint32_t, 4> players{};
    std::array<std::int32_t, 4> points{};
    std::array<std::int32_t, 4> ranks{};
};

struct RunRecord {
    std::string key;                            // the day sheet's section name
    std::uint32_t folder = 0;                   // of a pooled history: the folder it was read from
    std::optional<ledger::DaySheetStamp> stamp; // nullopt: no readable date (日付不明)
    long long day = 0;                          // DaysSinceEpoch of the date, when dated
    std::uint32_t firstEntry = 0;
    std::uint32_t entryCount = 0;
};

// What was left out or read differently, for the one line that says so.
struct FileDamage {
    int nulBlocks = 0;          // runs of NUL bytes skipped
    bool byteOrderMark = false; // a UTF-8 byte-order mark skipped
    int notIntegers = 0;        // key lines whose value is no integer
    int notKeyLines = 0;        // lines without a name and "="
    std::string error;          // the file could not be read at all
    bool missing = false;       // no such file (and no error)
};

struct ReadNotes {
    FileDamage day;
    FileDamage playerDate;
    std::string gamesError;    // "Games.csv" could not be read at all
    int gamesSkippedLines = 0; // lines of it that hold no game (GamesRecordReading)
    int undatedSections = 0;   // listed under 日付不明
    int repeatedSections = 0;  // a name again: the last section of it is read, once
    // [Participant] sections of "PlayerDate.ini" before its last one, which
    // is the one read (as jansettle reads it): their participants are not.
    int hiddenParticipantSections = 0;
    int repeatedKeys = 0; // a name again in one section: its last line is read
    // Folders given again under another spelling (the same folder, links and
    // ".." resolved), each with the one it repeats: read once.
    std::vector<std::pair<std::string, std::string>> foldersGivenAgain;
    ledger::JournalUse journal = ledger::JournalUse::None;
    bool unsettled = false; // every read overlapped a change (LedgerFolderRead)
};

class LedgerHistory;

// One folder of a pooled history, as read there: what its notes line says,
// and its players for the reconciliation, which stays per folder.
struct PooledFolder {
    std::string name; // the folder as given
    // By the pooled history's player numbers; a player the folder does not
    // know is neither registered nor on its day sheets.
    std::vector<PlayerRecord> players;
    ReadNotes notes;
};

class LedgerHistory {
public:
    const std::vector<PlayerRecord>& Players() const { return players_; }
    // The dated runs first, by date and time (file order among equals), then
    // the undated ones in file order.
    const std::vector<RunRecord>& Runs() const { return runs_; }
    std::size_t DatedRunCount() const { return datedRuns_; }
    std::span<const RunEntry> EntriesOf(const RunRecord& run) const {
        return std::span<const RunEntry>(entries_).subspan(run.firstEntry, run.entryCount);
    }
    // The games of the record by their day sheet's date, record order among
    // equals; taken-back games are not among them.
    const std::vector<GameOnRecord>& Games() const { return games_; }
    // Each game of Games() as the rank statistics read it, in the same order.
    const std::vector<GameTally>& Tallies() const { return tallies_; }
    const ReadNotes& Notes() const { return notes_; }
    // The folders pooled into this history; empty for one folder's history.
    const std::vector<PooledFolder>& Folders() const { return folders_; }

private:
    friend class LedgerHistoryBuilder;
    friend LedgerHistory PoolLedgerHistories(std::vector<std::pair<std::string, LedgerHistory>>);
    friend LedgerHistory ReadLedgerHistories(const std::vector<std::string>&);
    std::vector<PlayerRecord> players_;
    std::vector<RunRecord> runs_;
    std::size_t datedRuns_ = 0;
    std::vector<RunEntry> entries_;
    std::vector<GameOnRecord> games_;
    std::vector<GameTally> tallies_;
    ReadNotes notes_;
    std::vector<PooledFolder> folders_;
};

LedgerHistory ReadLedgerHistory(ledger::LedgerFolderRead folder);

// Several folders of one club as one history (a single folder's history
// comes back as it is): players are pooled by name (code page 932 bytes
// equal), runs and games put in one date order. Each folder's notes and
// players stay in Folders(). Notes() says a file is missing only when it is
// missing from every folder, and unsettled when any read was.
LedgerHistory PoolLedgerHistories(std::vector<std::pair<std::string, LedgerHistory>> folders);

// The folders, each once: a folder is known by what it is (its device and
// inode, links and ".." resolved), not by how it is spelled, so that none is
// counted twice. `givenAgain` gets each one left out with the one kept.
// A folder that cannot be looked at is kept, for its reader to say why.
std::vector<std::string>
DistinctFolders(const std::vector<std::string>& folders,
                std::vector<std::pair<std::string, std::string>>* givenAgain = nullptr);

// Reads each distinct folder (ReadLedgerFolder) and pools them, each named as
// given without a trailing "/"; a folder given again is said in Notes().
// Throws DataFolderError for the first folder that is missing or no folder.
LedgerHistory ReadLedgerHistories(const std::vector<std::string>& folders);

} // namespace standings
