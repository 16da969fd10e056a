#pragma once

#include "storage/Journal.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ledger {

// What a journal found in the data folder means for the data files as they
// are: the one rule that start-up recovery acts on and the companion program
// reads the folder by.

// What is under the journal's name.
struct FoundJournal {
    enum class Kind { None, NotAFile, File };
    Kind what = Kind::None;
    std::string bytes;          // when a File
    std::uint64_t identity = 0; // its LastingIdentity, 0: not known
};

// Looks at the journal of the data folder (ending in "/") without following
// a link. OsError when it exists but cannot be looked at or read.
FoundJournal FindJournal(const std::string& folder);

// A data file as it is now: its bytes (nullopt: no such file) and identity.
struct CurrentFile {
    std::optional<std::string> bytes;
    std::uint64_t identity = 0;
};
// The current state of a data file of the folder, by name. May throw when the
// file cannot be read; the verdict then cannot be given.
using CurrentFiles = std::function<CurrentFile(const std::string& fileName)>;
// Reads a data file of the folder from disk: ReadFileBytes and LastingIdentityOf.
CurrentFile ReadCurrentFile(const std::string& folder, const std::string& fileName);

// Why a journal is set aside.
enum class SetAsideReason {
    None,
    Damaged,        // parts of it cannot be read
    DoesNotBelong,  // a data file holds neither state of its change: newer data
    NotWrittenHere, // a copy of a journal, or the files were written by another
                    // change since, with the same bytes
    NamesOtherFile, // it names a file the ledger never writes, or one twice
    NotAFile,       // "Ledger.journal" is a link, a folder or a device
};

struct JournalVerdict {
    enum class Action {
        None,     // no journal
        PutBack,  // the change is undone: the files in toPutBack get their
                  // before bytes; the others hold them already
        SetAside, // no data file is touched; the journal is kept aside
    };
    Action what = Action::None;
    LedgerOperation operation = LedgerOperation::BookGame;
    SetAsideReason reason = SetAsideReason::None;
    // PutBack of a damaged journal whose intact parts cover every file to put
    // back: it is set aside afterwards.
    bool setAsideAfterPuttingBack = false;
    // SetAside while the files may hold only part of the change (also when
    // that cannot be told: a journal in another state than its change left
    // it, or no journal file at all under its name).
    bool filesMayBeHalfChanged = false;
    // SetAside: the data files the change was about, for the user to check.
    std::vector<std::string> filesToCheck;
    // The entries whose file holds the state the change wrote, in the order
    // of the journal; each with intact before bytes.
    std::vector<JournalEntry> toPutBack;
};

// A journal is played back only onto the files its own change wrote: every
// data file it names holds exactly its before state (by hash) or its after
// state (by hash and, where the journal knows it, the identity of the file
// the change renamed into place), and the journal file is the one that change
// placed (its identity, where known). Anything else is set aside, and no data
// file touched. A file in its before state needs nothing written, whichever
// file it is, so only the after state is bound to its identity.
JournalVerdict JudgeJournal(const FoundJournal& journal, const CurrentFiles& current);

// What a put-back leaves in the file of `entry`, whose bytes are now `now`:
// its before bytes, or, for a change at the file's end, the bytes now before
// where the change begins followed by the old end (what recovery writes in
// place). For a reader that shows the folder as recovery would leave it.
std::optional<std::string> BytesAfterPuttingBack(JournalEntry entry,
                                                 const std::optional<std::string>& now);

} // namespace ledger
