#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rollback journal of a change of the data files: the bytes each file had
// before the change. It is written and synced before the first file is
// replaced, and deleting it commits the change; one found at start-up puts the
// files back. A length and a checksum tell a whole journal from a torn one.

// What the journalled change was; start-up names it when it undoes one.
enum class LedgerOperation : std::uint8_t {
    BookGame = 1,
    TakeBackGame = 2,
    WriteRules = 3,
    RegisterParticipant = 4,
};

struct JournalEntry {
    std::string FileName;              // a file in the journal's own folder
    std::optional<std::string> Before; // nullopt: the file did not exist
    bool operator==(const JournalEntry&) const = default;
};

struct Journal {
    LedgerOperation Operation = LedgerOperation::BookGame;
    std::vector<JournalEntry> Entries;
    bool operator==(const Journal&) const = default;
};

std::string EncodeJournal(const Journal& journal);

// nullopt for anything but a whole journal: torn, damaged or not a journal.
// File names are plain names (no folder part), never "." or "..".
std::optional<Journal> DecodeJournal(std::string_view bytes);
