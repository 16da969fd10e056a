#pragma once

#include "platform/Exceptions.h"

#include <optional>
#include <string>

// The two data files of a folder as of its last whole state, read without
// writing, creating or locking anything there, also while the program books
// games in it.

// One data file: its bytes, or why it could not be read.
struct DataFileRead {
    std::optional<std::string> bytes; // nullopt: no such file, or unreadable
    std::string error;                // UTF-8; empty unless the file could not be read
};

enum class JournalUse {
    None,         // no journal: the files as they are
    BeforeChange, // a journal: the files it holds as they were before its change
    Unreadable,   // a journal that cannot be read: the files as they are
    NotBelonging, // a journal of some other state of the files (a stale one, as
                  // jansettle sets aside at its next start): the files as they are
};

struct LedgerFolderRead {
    DataFileRead day;
    DataFileRead playerDate;
    JournalUse journal = JournalUse::None;
};

// The folder is missing or is no folder.
class EDataFolderError : public Exception {
    using Exception::Exception;
};

// Reads "Day.ini" and "PlayerDate.ini" of the folder. Where
// "Ledger.journal" is present, the files it holds are taken from it: a change
// in progress or interrupted shows as the state before it. A change made while
// reading (the files' sizes or times differ before and after) is read again.
// Throws EDataFolderError when the folder is missing or no folder.
LedgerFolderRead ReadLedgerFolder(const std::string& folder);
