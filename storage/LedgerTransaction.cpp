#include "storage/LedgerTransaction.h"

#include "storage/LedgerLocks.h"

#include <algorithm>
#include <cerrno>

using namespace platform;

namespace ledger {

namespace {

const char* const kPutBackLater = "ファイルを元に戻せなかったため、次回の起動時に元に戻します。\n";

// The journal of this change is no longer where it put it: another program
// (a copy that did not take the folder's lock, or a hand) removed or
// replaced it, and may have undone or overwritten the change.
class JournalLost : public Exception {
public:
    explicit JournalLost(const std::string& path)
        : Exception("変更の控え " + path +
                    " が別のプログラムに消されたか置き換えられたため、この変更は完了していません。"
                    "本日小計と総計で金額を確かめてください。") {}
};

// Deletes the journal this change placed: the commit. JournalLost when it
// is not there or is another file; FileWriteError when it stays.
void RemoveOwnJournal(const StagedFile& journal, FileOps& ops) {
    const std::string& path = journal.TargetPath();
    if (!journal.StillInPlace())
        throw JournalLost(path);
    if (ops.Unlink(path.c_str()) != 0) {
        if (errno == ENOENT)
            throw JournalLost(path);
        throw FileWriteError("ファイル " + path + " を削除できません", errno);
    }
    try {
        SyncDirectory(DirectoryOf(path), ops);
    } catch (const std::exception&) {
        // Once unlinked the journal only comes back after a power cut, and
        // then it finds the files in one of its two states.
    }
}

std::string WhatRecoveryDid(const LedgerRecovery& recovery) {
    const std::string notDone =
        recovery.outcome == RecoveryOutcome::RolledBack
            ? "\nこの操作は行っていません。金額を確かめてから、もう一度操作してください。"
            : "\nデータファイルは変更していません。もう一度操作してください。";
    return "\n" + DescribeRecovery(recovery) + notDone;
}

} // namespace

LedgerTransaction::LedgerTransaction(IniStore& ini, LedgerOperation operation)
    : ini_(ini), operation_(operation), autoUpdate_(ini.AutoUpdate()),
      folder_(DirectoryOf(ini.ResolvePath(kDayFile))) {
    linkedFolderLocks_ = LockLinkedFolders(folder_);
    const LedgerRecovery recovery = RecoverLedgerFolder(folder_, SystemNow, ini_.Ops());
    if (recovery.outcome != RecoveryOutcome::Clean) {
        // The user is told by this error, right away.
        ForgetUndoneChange(folder_, ini_.Ops());
        throw LedgerError(WhatRecoveryDid(recovery));
    }
    ini_.SetAutoUpdate(false);
}

LedgerTransaction::~LedgerTransaction() {
    ini_.SetAutoUpdate(autoUpdate_);
}

void LedgerTransaction::ChangeEnd(const std::string& file, std::uint64_t look, const EndEdit& edit,
                                  const EndEdit& undo) {
    const std::string path = folder_ + file;
    const FileNaming naming = NamingOf(path);
    switch (naming) {
    case FileNaming::Missing:
        // No file yet: made whole, like a data file that did not exist.
        if (std::optional<std::string> bytes = edit(std::nullopt))
            changes_.push_back({file, std::nullopt, std::move(*bytes)});
        return;
    case FileNaming::DanglingLink:
        // A new file in the link's place would leave the file it named, the
        // record the user meant, without this change and out of sight.
        if (edit(std::nullopt))
            throw FileCreateError("ファイル " + path +
                                  " は、見つからないファイルへのリンクです。リンクを削除するか、リ"
                                  "ンク先のファイルを元の場所に戻してから、もう一度操作してください"
                                  "。");
        return;
    case FileNaming::SymbolicLink:
        ChangeThroughLink(file, look, edit);
        return;
    case FileNaming::OwnName:
    case FileNaming::HardLinked:
        break;
    }
    auto end = std::make_unique<FileEnd>(path, ini_.Ops());
    std::string last = end->ReadLast(look);
    std::optional<std::string> after = edit(last);
    if (!after || *after == last)
        return;
    if (naming == FileNaming::HardLinked)
        throw FileCreateError("ファイル " + path +
                              " は、別の名前（ハードリンク）と中身を共有しているため、書き込むとそ"
                              "ちらも変わってしまいます。このファイルをコピーして元のファイルと置き"
                              "換えてから、もう一度操作してください。");
    // Only what changes is written and journalled: an append cuts nothing.
    const std::size_t kept =
        std::mismatch(last.begin(), last.end(), after->begin(), after->end()).first - last.begin();
    const std::uint64_t offset = end->Length() - last.size() + kept;
    endChanges_.push_back(
        {file, std::move(end), offset, last.substr(kept), after->substr(kept), look, undo});
}

void LedgerTransaction::ChangeThroughLink(const std::string& file, std::uint64_t look,
                                          const EndEdit& edit) {
    const std::string path = folder_ + file;
    const std::optional<std::string> whole = ReadFileBytes(path);
    if (!whole) // a folder
        throw FileCreateError("ファイル " + path + " を作成できません", EISDIR);
    const std::size_t lastSize =
        static_cast<std::size_t>(std::min<std::uint64_t>(look, whole->size()));
    const std::string last = whole->substr(whole->size() - lastSize);
    const std::optional<std::string> after = edit(last);
    if (!after || *after == last)
        return;
    for (const std::string& other : kLedgerFiles) {
        if (other != file && SameFile(path, folder_ + other))
            throw FileCreateError("ファイル " + path + " は " + other +
                                  " へのリンクのため、書き込むと " + other +
                                  " が壊れます。リンクを削除してから、もう一度操作してください。");
    }
    changes_.push_back({file, *whole, whole->substr(0, whole->size() - lastSize) + *after});
}

void LedgerTransaction::Commit() {
    if (changes_.size() == 1 && endChanges_.empty())
        CommitOneFile();
    else if (!changes_.empty() || !endChanges_.empty())
        CommitWithJournal();
}

void LedgerTransaction::CommitOneFile() {
    bool replaced = false;
    try {
        ReplaceFileAtomically(folder_ + changes_.front().fileName, changes_.front().after,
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
    // Every file's new bytes are on disk before the journal names their
    // identities; until the journal is in place a crash leaves only temporary
    // files, which recovery removes.
    std::vector<std::unique_ptr<StagedFile>> files;
    Journal& journal = journal_;
    journal = {operation_, 0, {}};
    for (const FileChange& change : changes_) {
        auto& file = files.emplace_back(std::make_unique<StagedFile>(
            folder_ + change.fileName, StagedFile::Target::FollowLink, ops));
        file->Write(change.after);
        journal.entries.push_back({change.fileName, FileState::Of(change.before),
                                   FileState::Existing(change.after, file->Identity()),
                                   change.before});
    }
    for (const EndChange& change : endChanges_)
        journal.entries.push_back(EndChangeEntry(change.fileName, change.offset, change.before,
                                                 change.after, change.file->Identity()));
    StagedFile journalFile(folder_ + kJournalFile, StagedFile::Target::OwnName, ops);
    journal.identity = journalFile.Identity();
    journalFile.Write(EncodeJournal(journal));
    bool placed = false;
    try {
        journalFile.Place(placed);
    } catch (const std::exception&) {
        // Still no data file touched: a journal left in place would find
        // every file in its before state.
        if (placed)
            ops.Unlink(journalFile.TargetPath().c_str());
        throw;
    }

    try {
        for (const auto& file : files) {
            bool replaced = false;
            file->Place(replaced);
        }
        for (EndChange& change : endChanges_) {
            change.file->CheckAsOpened();
            change.begun = true;
            change.file->Replace(change.offset, change.after);
        }
        RemoveOwnJournal(journalFile, ops); // the commit point
    } catch (const JournalLost& lost) {
        // Whoever took the journal acted on these files: they are theirs now.
        throw LedgerError("\n" + std::string(lost.what()));
    } catch (const std::exception& error) {
        try {
            PutBack(files, journalFile);
        } catch (const std::exception&) {
            throw LedgerError(kPutBackLater + std::string(error.what()));
        }
        throw;
    }
}

void LedgerTransaction::PutBack(const std::vector<std::unique_ptr<StagedFile>>& files,
                                const StagedFile& journal) {
    for (auto change = endChanges_.rbegin(); change != endChanges_.rend(); ++change) {
        if (change->begun && change->file->StillInPlace())
            PutBackEnd(*change);
    }
    // Its own journal played back as recovery plays one, less the files that
    // are no longer the ones this change placed: they are not ours to put back.
    std::vector<JournalEntry> placed;
    for (std::size_t i = 0; i < changes_.size(); ++i) {
        if (files[i]->StillInPlace())
            placed.push_back(journal_.entries[i]);
    }
    PutBackFiles(folder_, placed, ini_.Ops());
    if (journal.StillInPlace())
        RemoveOwnJournal(journal, ini_.Ops());
}

void LedgerTransaction::PutBackEnd(const EndChange& change) {
    FileEnd& file = *change.file;
    const std::string now = file.ReadFrom(change.offset);
    // Ours to cut: the end as it was, or as far as this change had written it.
    const bool ours = now == change.before ||
                      (now.size() <= change.after.size() && change.after.starts_with(now));
    if (ours) {
        file.Replace(change.offset, change.before);
        return;
    }
    // Another program wrote after this change's bytes: they stay, and the
    // change is taken back by what it adds instead.
    const std::uint64_t length = file.CurrentLength();
    const std::string last = file.ReadFrom(length - std::min(change.look, length));
    if (const std::optional<std::string> undone = change.undo(last))
        file.Replace(length - last.size(), *undone);
}

} // namespace ledger
