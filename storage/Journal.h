#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledger {

// The rollback journal of a change of the data files. For each file it holds
// the state before the change (its bytes, length and hash) and the state the
// change writes (length, hash and the identity of the file renamed into place:
// LastingIdentity, its inode number and birth time),
// so that recovery can tell whether a file holds exactly one of the two, and
// puts it back only then. The journal also holds its own identity: a copy of it
// (from a backup, another folder, an earlier change) is a file of another
// file, and never played back. It is written and synced under a temporary
// name and renamed into place before the first file is replaced; deleting it
// commits the change. Each entry carries a checksum of its own: one damaged
// byte spoils one entry, not the whole journal.
//
// A file changed only at its end (the games record) has an entry of its own
// kind: its states are those of the bytes from where the change begins, and it
// is put back by cutting it there and writing its old end again. Such a
// journal is written in format 4; one without is written in format 3 as
// before. Journals of the earlier formats (3, and 2 with SHA-256 and no
// identities) are still read, so that a change interrupted before an upgrade
// is still put back.

// What the journalled change was; start-up names it when it undoes one.
enum class LedgerOperation : std::uint8_t {
    BookGame = 1,
    TakeBackGame = 2,
    WriteRules = 3,
    RegisterParticipant = 4,
};

// The hash a journal keeps of each state: this format's XXH3-128, or the
// previous format's SHA-256.
enum class StateHash : std::uint8_t { Xxh3, Sha256 };

// A file's content as the journal knows it: whether it exists, its length
// and its hash; for the state a change writes, the lasting identity of the
// file it renames into place (0: not known, as in the previous format or on a
// file system without lasting inode numbers).
struct FileState {
    bool exists = false;
    std::uint64_t length = 0;
    StateHash hashKind = StateHash::Xxh3;
    std::array<std::uint8_t, 32> hash{}; // XXH3-128 in the first 16 bytes
    std::uint64_t identity = 0;

    static FileState Of(const std::optional<std::string>& bytes);
    static FileState Existing(std::string_view bytes, std::uint64_t identity = 0);
    // The bytes are this state's (the identity is not looked at).
    bool Matches(const std::optional<std::string>& bytes) const;
    bool operator==(const FileState&) const = default;
};

// How an entry's change was made.
enum class ChangeKind : std::uint8_t {
    WholeFile = 0, // the file's new bytes renamed into place; put back whole
    End = 1,       // the file changed in place from endOffset on
};

struct JournalEntry {
    std::string fileName; // a file in the journal's own folder
    // For an End entry the states' length is the whole file's, their hash
    // that of the bytes from endOffset on; the file exists in both.
    FileState before;
    FileState after;
    // nullopt: the file did not exist. An End entry's are the bytes from
    // endOffset on.
    std::optional<std::string> beforeBytes;
    ChangeKind kind = ChangeKind::WholeFile;
    std::uint64_t endOffset = 0;

    // The file's bytes are in this state of the entry (the identity is not
    // looked at).
    bool InState(const FileState& state, const std::optional<std::string>& file) const;
    // beforeBytes are whole and can be put back.
    bool BeforeBytesIntact() const;
    bool operator==(const JournalEntry&) const = default;
};

// The entry of a change of a file's end: from `offset` on, `before` becomes
// `after`; the file keeps its identity.
JournalEntry EndChangeEntry(const std::string& fileName, std::uint64_t offset,
                            std::string_view before, std::string_view after,
                            std::uint64_t identity);

struct Journal {
    LedgerOperation operation = LedgerOperation::BookGame;
    std::uint64_t identity = 0; // the journal file's own lasting identity, 0: not known
    std::vector<JournalEntry> entries;
    bool operator==(const Journal&) const = default;
};

// One entry as read back: its record (name and both states) when its checksum
// holds, and whether its before bytes are there and match their hash.
struct JournalEntryReading {
    std::optional<JournalEntry> entry; // nullopt: the record is damaged
    bool bytesIntact = false;          // entry->beforeBytes can be put back
};

// What could be read of a journal's bytes.
struct JournalReading {
    bool whole = false;                       // every part intact and nothing after the end
    std::optional<LedgerOperation> operation; // nullopt: not even the head is readable
    std::uint64_t identity = 0;               // the journal's own, as written in its head
    std::vector<JournalEntryReading> entries; // as many as the head declares
};

// The journal of a change in format 3, or 4 when an entry is an End entry
// (XXH3); beforeBytes of each entry must match its before.
std::string EncodeJournal(const Journal& journal);

// Never throws: whatever the bytes, of either format, it says what of them is
// intact.
JournalReading ReadJournalBytes(std::string_view bytes);

// A plain file name: no folder part, never "." or "..".
bool IsPlainFileName(std::string_view name);

} // namespace ledger
