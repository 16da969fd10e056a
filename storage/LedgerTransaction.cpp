#include "storage/LedgerTransaction.h"

#include "platform/FileAccess.h"

#include <cerrno>
#include <dirent.h>
#include <memory>

namespace {

const char* const kPutBackLater = "ファイルを元に戻せなかったため、次回の起動時に元に戻します。\n";

// Puts one file back to the bytes it had, or removes it when it had none.
void Restore(const std::string& path, const std::optional<std::string>& before, FileOps& ops) {
    if (before)
        ReplaceFileAtomically(path, *before, ops);
    else
        RemoveFileDurably(path, ops);
}

} // namespace

LedgerTransaction::LedgerTransaction(IniStore& ini, LedgerOperation operation)
    : ini_(ini), operation_(operation), autoUpdate_(ini.AutoUpdate()),
      folder_(DirectoryOf(ini.ResolvePath(kDayFile))) {
    const LedgerRecovery recovery = RecoverLedgerFolder(folder_, SystemNow, ini_.Ops());
    if (recovery.Outcome == RecoveryOutcome::JournalSetAside)
        throw ELedgerError(DescribeRecovery(recovery) +
                           "\nデータファイルは変更していません。もう一度操作してください。");
    ini_.SetAutoUpdate(false);
}

LedgerTransaction::~LedgerTransaction() {
    ini_.SetAutoUpdate(autoUpdate_);
}

void LedgerTransaction::Commit() {
    if (changes_.size() == 1)
        CommitOneFile();
    else if (!changes_.empty())
        CommitWithJournal();
}

void LedgerTransaction::CommitOneFile() {
    bool replaced = false;
    try {
        ReplaceFileAtomically(folder_ + changes_.front().FileName, changes_.front().After,
                              ini_.Ops(), replaced);
    } catch (const std::exception&) {
        // Once the rename is done the change stands, as a change of both
        // files stands once its journal is gone: a folder sync that fails
        // afterwards must not report it as not made.
        if (!replaced)
            throw;
    }
}

void LedgerTransaction::CommitWithJournal() {
    FileOps& ops = ini_.Ops();
    const std::string journalPath = folder_ + kJournalFile;
    Journal journal{operation_, {}};
    for (const FileChange& change : changes_)
        journal.Entries.push_back({change.FileName, FileState::Of(change.Before),
                                   FileState::Existing(change.After), change.Before});
    // Until the rename puts it in place no data file is touched, and a crash
    // leaves only a temporary file that recovery removes.
    try {
        PlaceFileAtomically(journalPath, EncodeJournal(journal), ops);
    } catch (const std::exception&) {
        // Still no data file touched: a journal left in place would find
        // both files in their before state.
        try {
            RemoveLedgerJournal(folder_, ops);
        } catch (const std::exception&) {
        }
        throw;
    }

    std::vector<bool> replaced(changes_.size(), false);
    try {
        for (size_t i = 0; i < changes_.size(); ++i) {
            bool done = false;
            try {
                ReplaceFileAtomically(folder_ + changes_[i].FileName, changes_[i].After, ops, done);
            } catch (const std::exception&) {
                replaced[i] = done;
                throw;
            }
            replaced[i] = true;
        }
        // The commit point: once the journal is gone, the change stands.
        RemoveLedgerJournal(folder_, ops);
    } catch (const std::exception& error) {
        try {
            PutBack(replaced);
        } catch (const std::exception&) {
            throw ELedgerError(kPutBackLater + std::string(error.what()));
        }
        throw;
    }
}

void LedgerTransaction::PutBack(const std::vector<bool>& replaced) {
    for (size_t i = changes_.size(); i-- > 0;) {
        if (replaced[i])
            Restore(folder_ + changes_[i].FileName, changes_[i].Before, ini_.Ops());
    }
    RemoveLedgerJournal(folder_, ini_.Ops());
}
