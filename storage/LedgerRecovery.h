#pragma once

#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/FileOps.h"
#include "storage/Journal.h"
#include "storage/JournalVerdict.h"

#include <optional>
#include <string>
#include <vector>

namespace ledger {

// What recovery found in the data folder and did about it.
enum class RecoveryOutcome {
    Clean,           // no journal: nothing was left unfinished
    RolledBack,      // the files were put back to their state before the change
    JournalSetAside, // the journal could not be trusted: kept under another name,
                     // no data file touched
};

struct LedgerRecovery {
    // RolledBack also when an undo of an earlier start was never told
    // (UndoneChangeFile is still there): the user is told now.
    RecoveryOutcome outcome = RecoveryOutcome::Clean;
    LedgerOperation operation = LedgerOperation::BookGame; // of the journal found
    SetAsideReason reason = SetAsideReason::None;
    // The journal's new name in the folder: for a set-aside journal, and for
    // a damaged one whose intact parts still put the files back.
    std::string setAsideName;
    // Set aside while the files may hold only part of the change.
    bool filesMayBeHalfChanged = false;
    // Set aside: the data files to check.
    std::vector<std::string> filesToCheck;
    // An undo of an earlier start that was never told, found beside a journal
    // that is dealt with otherwise now: told as well.
    std::optional<LedgerOperation> untoldUndo;
    // Temporary files of interrupted saves that could not be removed (paths).
    std::vector<std::string> temporaryFilesLeft;
};

// Why recovery could not finish; start-up turns it into advice.
enum class RecoveryFault { NoSpace, NotWritable, Other };

// Recovery could not finish: a file could not be put back or the journal not
// set aside. The journal stays, so the next try starts from the same state.
class RecoveryError : public platform::Exception {
public:
    RecoveryError(const std::string& message, RecoveryFault fault)
        : Exception(message), fault_(fault) {}
    RecoveryFault Fault() const { return fault_; }

private:
    RecoveryFault fault_;
};

// Finishes what an interrupted change left in the data folder (ending in
// "/"). Every change of the data files runs it first, and so does start-up.
// Call it only while holding the locks of LockLedgerFolders.
//
// - Temporary files of interrupted saves are removed, also those a data file
//   that is a symbolic link had in its target's folder, and journals that
//   were never renamed into place (their change touched no file). One that
//   cannot be removed is listed and recovery goes on.
// - The journal is judged by JudgeJournal. One to put back puts back the
//   files in their after state and is renamed to UndoneChangeFile, which
//   stays until the user has been told (ForgetUndoneChange): a kill before
//   that is told at the next start. One to set aside touches no data file and
//   is kept under a dated name (clock), never deleted.
// Throws RecoveryError when a file cannot be put back or the journal not set
// aside; every data file then holds one of its two states. Once the journal
// is renamed, a failing sync of the folder is no failure: the rename only
// comes undone with a power cut, and the journal then finds the same files.
LedgerRecovery RecoverLedgerFolder(const std::string& folder,
                                   const platform::Clock& clock = platform::SystemNow,
                                   platform::FileOps& ops = platform::SystemFileOps());

// Puts the files of the journal's entries back to their before state, in the
// reverse of the order the change made them: a whole file replaced by its
// old bytes (or removed where it did not exist), a file's end cut back and
// its old end written again. Recovery plays a journal found on disk so, and
// a change that failed plays its own. FileCreateError, FileWriteError.
void PutBackFiles(const std::string& folder, const std::vector<JournalEntry>& entries,
                  platform::FileOps& ops);

// Removes the note that a change was undone, once the user has been told.
// A note that cannot be removed is told again at the next start.
void ForgetUndoneChange(const std::string& folder,
                        platform::FileOps& ops = platform::SystemFileOps());

// What the recovery did, in words for the user: empty for a clean folder.
std::string DescribeRecovery(const LedgerRecovery& recovery);

} // namespace ledger
