#include "storage/LedgerTransaction.h"

#include "platform/FileAccess.h"

#include <cerrno>
#include <dirent.h>
#include <memory>

namespace {

const char* const kPutBackLater = "ファイルを元に戻せなかったため、次回の起動時に元に戻します。\n";

const std::vector<std::string>& LedgerFiles() {
    static const std::vector<std::string> files = {kDayFile, kPlayerDateFile};
    return files;
}

// Puts one file back to the bytes it had, or removes it when it had none.
void Restore(const std::string& path, const std::optional<std::string>& before, FileOps& ops) {
    if (before)
        ReplaceFileAtomically(path, *before, ops);
    else
        RemoveFileDurably(path, ops);
}

// Deletes the journal. Once it is unlinked a failing sync of the folder is no
// failure: a journal that came back after a power cut would put back bytes
// that the files then hold anyway, or undo a change whose start-up box says so.
void RemoveJournal(const std::string& folder, FileOps& ops) {
    const std::string path = folder + kJournalFile;
    if (ops.Unlink(path.c_str()) != 0 && errno != ENOENT)
        throw EWriteError("ファイル " + path + " を削除できません");
    try {
        SyncDirectory(folder, ops);
    } catch (const std::exception&) {
    }
}

// Puts every file of a whole journal back and deletes the journal.
void RollBack(const std::string& folder, const Journal& journal, FileOps& ops) {
    for (const JournalEntry& entry : journal.Entries)
        Restore(folder + entry.FileName, entry.Before, ops);
    RemoveJournal(folder, ops);
}

// The journal in the folder: nullopt when there is none; a journal that is
// not whole comes back as an empty optional inside.
std::optional<std::optional<Journal>> ReadJournal(const std::string& folder) {
    const std::optional<std::string> bytes = ReadFileBytes(folder + kJournalFile);
    if (!bytes)
        return std::nullopt;
    return DecodeJournal(*bytes);
}

// A journal only ever names files of the folder that the ledger writes.
bool NamesLedgerFilesOnly(const Journal& journal, const std::vector<std::string>& ledgerFiles) {
    for (const JournalEntry& entry : journal.Entries) {
        bool known = false;
        for (const std::string& name : ledgerFiles)
            known = known || entry.FileName == name;
        if (!known)
            return false;
    }
    return true;
}

void RemoveTemporaryFiles(const std::string& folder, FileOps& ops) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        for (const std::string& file : LedgerFiles()) {
            if (name.rfind(TemporaryFilePrefix(file), 0) == 0)
                leftovers.push_back(name);
        }
    }
    for (const std::string& name : leftovers)
        RemoveFileDurably(folder + name, ops);
}

} // namespace

LedgerTransaction::LedgerTransaction(IniStore& ini, LedgerOperation operation)
    : ini_(ini), operation_(operation), autoUpdate_(ini.AutoUpdate()),
      folder_(DirectoryOf(ini.ResolvePath(LedgerFiles().front()))) {
    if (const auto leftover = ReadJournal(folder_)) {
        if (*leftover)
            RollBack(folder_, **leftover, ini_.Ops());
        else
            RemoveJournal(folder_, ini_.Ops());
    }
    ini_.SetAutoUpdate(false);
}

LedgerTransaction::~LedgerTransaction() {
    ini_.SetAutoUpdate(autoUpdate_);
}

void LedgerTransaction::Commit() {
    if (changes_.size() == 1)
        ReplaceFileAtomically(folder_ + changes_.front().FileName, changes_.front().After,
                              ini_.Ops());
    else if (!changes_.empty())
        CommitWithJournal();
}

void LedgerTransaction::CommitWithJournal() {
    FileOps& ops = ini_.Ops();
    const std::string journalPath = folder_ + kJournalFile;
    Journal journal{operation_, {}};
    for (const FileChange& change : changes_)
        journal.Entries.push_back({change.FileName, change.Before});
    try {
        WriteFileDurably(journalPath, EncodeJournal(journal), ops);
    } catch (const std::exception&) {
        // No data file was touched yet; a journal left here would only put
        // back the bytes the files still have.
        try {
            RemoveJournal(folder_, ops);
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
        RemoveJournal(folder_, ops);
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
    RemoveJournal(folder_, ini_.Ops());
}

LedgerRecovery RecoverLedgerFolder(const std::string& folder, FileOps& ops) {
    RemoveTemporaryFiles(folder, ops);
    const auto journal = ReadJournal(folder);
    if (!journal)
        return {};
    if (!*journal || !NamesLedgerFilesOnly(**journal, LedgerFiles())) {
        RemoveJournal(folder, ops);
        return {RecoveryOutcome::TornJournalRemoved, LedgerOperation::BookGame};
    }
    RollBack(folder, **journal, ops);
    return {RecoveryOutcome::RolledBack, (*journal)->Operation};
}
