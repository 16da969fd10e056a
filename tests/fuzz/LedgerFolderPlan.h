#pragma once

#include "JournalModel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A data folder as the recovery target builds it, read from the fuzz input
// (and written by make_ledger_seeds for the seeds). The input is a fixed run
// of choice bytes, each taken modulo its number of choices, then six byte
// strings with a two-byte length each; a short input reads as zeros and empty
// strings, so that every input is a folder.

enum class DataFileKind : std::uint8_t {
    Absent,
    Bytes,
    LinkOutside, // a symbolic link to a file in a folder beside the data folder
    Fifo,
    Directory,    // holding one file
    DanglingLink, // a link to a file that is not there
    ReadOnly,     // bytes in a file without write permission
    Count
};

enum class JournalKind : std::uint8_t {
    Absent,
    Raw,         // the input's own bytes
    Built,       // made from the plan's entries, then damaged as the plan says
    LinkOutside, // a link to a built journal beside the data folder
    Directory,
    Fifo,
    Count
};

// Where a state of a journal entry takes its bytes from.
enum class StateSource : std::uint8_t { None, Day, PlayerDate, Games, Other, Spare, Extra, Count };
// Which inode a built journal records.
enum class InodeSource : std::uint8_t { Unknown, Actual, Wrong, Count };
enum class EntryName : std::uint8_t { Day, PlayerDate, Games, Other, Count };
enum class Damage : std::uint8_t { None, ByteChanged, Cut, BytesAdded, Count };
enum class UndoneKind : std::uint8_t {
    Absent,
    Bytes,
    CopyOfJournal,
    Directory,
    HardLinkToJournal, // the journal's own inode under a second name
    Count
};
// What holds a name that setting the journal aside would take.
enum class TakenKind : std::uint8_t { File, Directory, Link, DanglingLink, Count };

struct EntryPlan {
    EntryName name = EntryName::Day;
    StateSource before = StateSource::None;
    StateSource after = StateSource::None;
    InodeSource afterInode = InodeSource::Unknown;
    // End: a change of the file's end, as the ledger changes the games record:
    // an append or a cut. Its states are those of the sources' bytes from the
    // shorter one's length on, so that one of the two ends is empty. (An end
    // both cut and written again would be put back by a cut and a write, and
    // a failure between the two leaves the file in neither state.)
    ledger::ChangeKind kind = ledger::ChangeKind::WholeFile;
};

// Temporary files of interrupted saves, one bit each.
enum TemporaryFile : std::uint16_t {
    DayTemporary = 1,
    PlayerDateTemporary = 2,
    JournalTemporary = 4,
    TemporaryDirectory = 8,     // cannot be removed: it must be reported
    DayTargetTemporary = 16,    // beside the file a linked Day.ini names
    PlayerTargetTemporary = 32, // beside the file a linked PlayerDate.ini names
    TemporaryLink = 64,         // a link: removing it must not touch what it names
    GamesTemporary = 128,
    GamesTargetTemporary = 256, // beside the file a linked Games.csv names
};

struct FolderPlan {
    DataFileKind day = DataFileKind::Absent;
    DataFileKind playerDate = DataFileKind::Absent;
    DataFileKind games = DataFileKind::Absent;
    JournalKind journal = JournalKind::Absent;
    JournalFormat format = JournalFormat::Current;
    ledger::LedgerOperation operation = ledger::LedgerOperation::BookGame;
    InodeSource journalInode = InodeSource::Unknown;
    std::vector<EntryPlan> entries; // at most kMaxEntries
    Damage damageKind = Damage::None;
    std::uint16_t damageAt = 0; // modulo the journal's length (plus one)
    std::uint8_t damageByte = 0;
    UndoneKind undone = UndoneKind::Absent;
    std::vector<TakenKind> taken; // at most kMaxTaken, the dated names in order
    std::uint16_t temporaries = 0;
    // The write-side call of recovery (FileOps, counted from 1) that fails,
    // with EIO when odd and ENOSPC when even; 0: none.
    std::uint8_t failingCall = 0;
    std::string dayBytes;
    std::string playerDateBytes;
    std::string gamesBytes;
    std::string otherBytes;
    std::string spareBytes; // also the raw journal
    std::string extraBytes;
};

inline constexpr std::size_t kMaxEntries = 3;
inline constexpr std::size_t kMaxTaken = 3;

FolderPlan DecodePlan(std::string_view input);
std::string EncodePlan(const FolderPlan& plan);
