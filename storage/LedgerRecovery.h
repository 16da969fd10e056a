#pragma once

#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/FileOps.h"
#include "storage/Journal.h"

#include <string>
#include <vector>

// What recovery found in the data folder and did about it.
enum class RecoveryOutcome {
    Clean,           // no journal: nothing was left unfinished
    RolledBack,      // the files were put back to their state before the change
    JournalSetAside, // the journal could not be trusted: kept under another name,
                     // no data file touched
};

// Why a journal was set aside.
enum class SetAsideReason {
    None,
    Damaged,        // parts of it cannot be read
    DoesNotBelong,  // a data file holds neither state of its change: newer data
    NamesOtherFile, // it names a file the ledger never writes
    NotAFile,       // "Ledger.journal" is a link, a folder or a device
};

struct LedgerRecovery {
    RecoveryOutcome Outcome = RecoveryOutcome::Clean;
    LedgerOperation Operation = LedgerOperation::BookGame; // of the journal found
    SetAsideReason Reason = SetAsideReason::None;
    // The journal's new name in the folder: for a set-aside journal, and for
    // a damaged one whose intact parts still put the files back.
    std::string SetAsideName;
    // Set aside while the files may hold only part of the change.
    bool FilesMayBeHalfChanged = false;
    // Temporary files of interrupted saves that could not be removed (paths).
    std::vector<std::string> TemporaryFilesLeft;
};

// Why recovery could not finish; start-up turns it into advice.
enum class RecoveryFault { NoSpace, NotWritable, Other };

// Recovery could not finish: a file could not be put back or the journal not
// set aside. The journal stays, so the next try starts from the same state.
class ERecoveryError : public Exception {
public:
    ERecoveryError(const std::string& message, RecoveryFault fault)
        : Exception(message), fault_(fault) {}
    RecoveryFault Fault() const { return fault_; }

private:
    RecoveryFault fault_;
};

// Finishes what an interrupted change left in the data folder (ending in
// "/"). Every change of the data files runs it first, and so does start-up.
// Call it only while holding the folder's lock.
//
// - Temporary files of interrupted saves are removed, also those a data file
//   that is a symbolic link had in its target's folder, and journals that
//   were never renamed into place (their change touched no file). One that
//   cannot be removed is listed and recovery goes on.
// - A journal whose every data file holds exactly its before or its after
//   state puts back the files in their after state and is deleted.
// - Any other journal touches no data file and is set aside under a dated
//   name (clock), never deleted: a data file in a third state (newer data), a
//   damaged journal, one naming another file, a "Ledger.journal" that is no
//   regular file. A damaged journal whose intact parts cover every file to put
//   back still puts them back, and is then set aside too.
// Throws ERecoveryError when a file cannot be put back or the journal not set
// aside; every data file then holds one of its two states.
LedgerRecovery RecoverLedgerFolder(const std::string& folder, const Clock& clock = SystemNow,
                                   FileOps& ops = SystemFileOps());

// Deletes the journal (a missing one is no error): the commit of a change.
// EWriteError when it stays; a failing sync of the folder afterwards is
// ignored.
void RemoveLedgerJournal(const std::string& folder, FileOps& ops);

// What the recovery did, in words for the user: empty for a clean folder.
std::string DescribeRecovery(const LedgerRecovery& recovery);
