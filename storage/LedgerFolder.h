#pragma once

#include "platform/Exceptions.h"

#include <optional>
#include <string>

namespace ledger {

// The data files of a folder as of its last whole state, read without
// writing, creating or locking anything there, also while the program books
// games in it: the two INI files and the games record.

// One data file: its bytes, or why it could not be read.
struct DataFileRead {
    std::optional<std::string> bytes; // nullopt: no such file, or unreadable
    std::string error; // UTF-8; empty unless the file could not be read (a folder of its name too)
};

// What the journal meant for the read, as jansettle's recovery judges it
// (JudgeJournal): the files are shown as recovery would leave them.
enum class JournalUse {
    None,         // no journal: the files as they are
    BeforeChange, // one recovery would put back: the files as they were before its change
    Unreadable,   // a damaged one, or the files could not be read: the files as they are
    NotBelonging, // one recovery would set aside (a stale one, a copy, a link):
                  // the files as they are
};

struct LedgerFolderRead {
    DataFileRead day;
    DataFileRead playerDate;
    DataFileRead games; // the games record: no bytes and no error in a folder without one
    JournalUse journal = JournalUse::None;
    // Every read that was tried overlapped a change of the files: this one
    // may hold one file from before the change and one from after it.
    bool unsettled = false;
};

// The folder is missing or is no folder.
class DataFolderError : public platform::Exception {
    using platform::Exception::Exception;
};

// Reads "Day.ini", "PlayerDate.ini" and "Games.csv" of the folder. Where
// "Ledger.journal" is present, the files are shown as recovery would leave
// them: a change in progress or interrupted shows as the state before it. A
// change made while reading (the files' sizes, times or inodes differ before
// and after) is read again, a few times at most.
// Throws DataFolderError when the folder is missing or no folder.
LedgerFolderRead ReadLedgerFolder(const std::string& folder);

} // namespace ledger
