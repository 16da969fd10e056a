#include "storage/LedgerRecovery.h"

#include "platform/FileAccess.h"
#include "storage/LedgerFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

const std::vector<std::string>& DataFiles() {
    static const std::vector<std::string> files = {kDayFile, kPlayerDateFile};
    return files;
}

bool IsDataFile(const std::string& name) {
    for (const std::string& file : DataFiles()) {
        if (name == file)
            return true;
    }
    return false;
}

RecoveryFault FaultOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return RecoveryFault::NoSpace;
    case EROFS:
    case EACCES:
    case EPERM:
        return RecoveryFault::NotWritable;
    default:
        return RecoveryFault::Other;
    }
}

// ---- temporary files -------------------------------------------------------

// Removes the files in dir whose names begin with one of the prefixes;
// returns the paths of those that stay.
std::vector<std::string> RemoveFilesStartingWith(const std::string& dir,
                                                 const std::vector<std::string>& prefixes,
                                                 FileOps& ops) {
    std::vector<std::string> found;
    {
        std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(dir.c_str()), ::closedir);
        if (!listing)
            return {};
        while (const dirent* entry = ::readdir(listing.get())) {
            const std::string name = entry->d_name;
            for (const std::string& prefix : prefixes) {
                if (name.rfind(prefix, 0) == 0) {
                    found.push_back(dir + name);
                    break;
                }
            }
        }
    }
    std::vector<std::string> left;
    for (const std::string& path : found) {
        if (ops.Unlink(path.c_str()) != 0 && errno != ENOENT)
            left.push_back(path);
    }
    if (!found.empty()) {
        try {
            SyncDirectory(dir, ops);
        } catch (const std::exception&) {
            // A removal that does not last only brings back a file that the
            // next start removes again.
        }
    }
    return left;
}

std::vector<std::string> RemoveTemporaryFiles(const std::string& folder, FileOps& ops) {
    // A journal still under its temporary name was never put in place: its
    // change had not touched any file yet.
    std::vector<std::string> prefixes = {TemporaryFilePrefix(kJournalFile)};
    for (const std::string& file : DataFiles())
        prefixes.push_back(TemporaryFilePrefix(file));
    std::vector<std::string> left = RemoveFilesStartingWith(folder, prefixes, ops);
    for (const std::string& file : DataFiles()) {
        const auto target = LinkTarget(folder + file);
        if (!target)
            continue;
        const std::string dir = DirectoryOf(*target);
        const std::vector<std::string> more =
            RemoveFilesStartingWith(dir, {TemporaryFilePrefix(target->substr(dir.size()))}, ops);
        left.insert(left.end(), more.begin(), more.end());
    }
    return left;
}

// ---- the journal -----------------------------------------------------------

std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// "Ledger.journal.2026-12-14_103000", with "-2", "-3"... when taken.
std::string DatedJournalName(const std::string& folder, const LocalDateTime& now) {
    const std::string base = kJournalFile + "." + std::to_string(now.year) + "-" +
                             TwoDigits(now.month) + "-" + TwoDigits(now.day) + "_" +
                             TwoDigits(now.hour) + TwoDigits(now.minute) + TwoDigits(now.second);
    std::string name = base;
    struct stat st {};
    for (int n = 2; ::lstat((folder + name).c_str(), &st) == 0; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

std::string SetJournalAside(const std::string& folder, const Clock& clock, FileOps& ops) {
    const std::string name = DatedJournalName(folder, clock());
    const std::string from = folder + kJournalFile;
    const std::string to = folder + name;
    if (ops.Rename(from.c_str(), to.c_str()) != 0)
        throw EWriteError("ファイル " + from + " の名前を変更できません", errno);
    SyncDirectory(folder, ops);
    return name;
}

// ---- deciding --------------------------------------------------------------

enum class Match { Before, After, Other };

Match MatchOf(const JournalEntry& entry, const std::optional<std::string>& current) {
    if (entry.Before.Matches(current))
        return Match::Before;
    if (entry.After.Matches(current))
        return Match::After;
    return Match::Other;
}

bool NamesOnlyDataFiles(const JournalReading& reading) {
    std::vector<std::string> seen;
    for (const JournalEntryReading& entry : reading.Entries) {
        if (!entry.Entry)
            continue;
        const std::string& name = entry.Entry->FileName;
        if (!IsDataFile(name) || std::find(seen.begin(), seen.end(), name) != seen.end())
            return false;
        seen.push_back(name);
    }
    return true;
}

// What a journal says about the files as they are now.
struct Findings {
    bool allKnown = true; // every entry's record could be read
    bool anyBefore = false;
    bool anyAfter = false;
    bool anyOther = false;
    bool afterBytesIntact = true; // every file in its after state can be put back
    std::vector<const JournalEntry*> toPutBack;

    // Every file holds the same one of the two states.
    bool Consistent() const { return allKnown && !anyOther && !(anyBefore && anyAfter); }
};

Findings Examine(const std::string& folder, const JournalReading& reading) {
    Findings findings;
    for (const JournalEntryReading& entry : reading.Entries) {
        if (!entry.Entry) {
            findings.allKnown = false;
            continue;
        }
        switch (MatchOf(*entry.Entry, ReadFileBytes(folder + entry.Entry->FileName))) {
        case Match::Before:
            findings.anyBefore = true;
            break;
        case Match::After:
            findings.anyAfter = true;
            findings.afterBytesIntact = findings.afterBytesIntact && entry.BytesIntact;
            findings.toPutBack.push_back(&*entry.Entry);
            break;
        case Match::Other:
            findings.anyOther = true;
            break;
        }
    }
    return findings;
}

void PutBack(const std::string& folder, const std::vector<const JournalEntry*>& entries,
             FileOps& ops) {
    // The reverse of the order the change replaced them in.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const std::string path = folder + (*entry)->FileName;
        if ((*entry)->BeforeBytes)
            ReplaceFileAtomically(path, *(*entry)->BeforeBytes, ops);
        else
            RemoveFileDurably(path, ops);
    }
}

LedgerRecovery SetAside(LedgerRecovery recovery, SetAsideReason reason, bool halfChanged,
                        const std::string& folder, const Clock& clock, FileOps& ops) {
    recovery.Outcome = RecoveryOutcome::JournalSetAside;
    recovery.Reason = reason;
    recovery.FilesMayBeHalfChanged = halfChanged;
    recovery.SetAsideName = SetJournalAside(folder, clock, ops);
    return recovery;
}

LedgerRecovery RecoverJournal(const std::string& folder, const Clock& clock, FileOps& ops,
                              LedgerRecovery recovery) {
    const std::string journalPath = folder + kJournalFile;
    struct stat st {};
    if (::lstat(journalPath.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return recovery;
        throw EOSError("ファイル " + journalPath + " は開けません", errno);
    }
    if (!S_ISREG(st.st_mode))
        return SetAside(recovery, SetAsideReason::NotAFile, false, folder, clock, ops);

    const JournalReading reading = ReadJournalBytes(ReadFileBytes(journalPath).value_or(""));
    recovery.Operation = reading.Operation.value_or(LedgerOperation::BookGame);
    if (!reading.Operation)
        return SetAside(recovery, SetAsideReason::Damaged, true, folder, clock, ops);
    if (!NamesOnlyDataFiles(reading))
        return SetAside(recovery, SetAsideReason::NamesOtherFile, false, folder, clock, ops);

    const Findings findings = Examine(folder, reading);
    if (findings.anyOther && reading.Whole)
        return SetAside(recovery, SetAsideReason::DoesNotBelong, false, folder, clock, ops);
    if (findings.anyOther || !findings.allKnown || !findings.afterBytesIntact)
        return SetAside(recovery, SetAsideReason::Damaged, !findings.Consistent(), folder, clock,
                        ops);

    PutBack(folder, findings.toPutBack, ops);
    recovery.Outcome = RecoveryOutcome::RolledBack;
    if (reading.Whole) {
        RemoveLedgerJournal(folder, ops);
    } else {
        recovery.Reason = SetAsideReason::Damaged;
        recovery.SetAsideName = SetJournalAside(folder, clock, ops);
    }
    return recovery;
}

// ---- words -----------------------------------------------------------------

std::string UndoneChangeText(LedgerOperation operation) {
    switch (operation) {
    case LedgerOperation::BookGame:
        return "前回の半荘の記録が完了していなかったため、記録を取り消しました。";
    case LedgerOperation::TakeBackGame:
        return "前回の半荘の削除が完了していなかったため、削除を取り消しました。";
    case LedgerOperation::WriteRules:
    case LedgerOperation::RegisterParticipant:
        break;
    }
    return "前回の保存が完了していなかったため、取り消しました。";
}

std::string KeptAs(const std::string& name) {
    return "控えを「" + name + "」として残しました。";
}

std::string SetAsideText(const LedgerRecovery& recovery) {
    const std::string untouched = "どのファイルも変更せず、";
    switch (recovery.Reason) {
    case SetAsideReason::DoesNotBelong:
        return "変更の控え（" + kJournalFile +
               "）が見つかりましたが、データファイルの内容がその変更の前とも後とも異なります"
               "（別のコンピューターやバックアップから来た控えと考えられます）。" +
               untouched + KeptAs(recovery.SetAsideName);
    case SetAsideReason::NamesOtherFile:
        return "変更の控え（" + kJournalFile +
               "）に、このプログラムのデータファイルではないファイル名が書かれていました。" +
               untouched + KeptAs(recovery.SetAsideName);
    case SetAsideReason::NotAFile:
        return kJournalFile + " が通常のファイルではなかったため、" + untouched + "「" +
               recovery.SetAsideName + "」に名前を変えて残しました。";
    case SetAsideReason::Damaged:
    case SetAsideReason::None:
        break;
    }
    std::string text = "変更の控え（" + kJournalFile +
                       "）が壊れていて、ファイルを元に戻せません。" + untouched +
                       KeptAs(recovery.SetAsideName);
    if (recovery.FilesMayBeHalfChanged)
        text += "\n前回の変更が途中で止まっている可能性があります。本日小計と総計で金額を確かめて"
                "ください。";
    return text;
}

} // namespace

LedgerRecovery RecoverLedgerFolder(const std::string& folder, const Clock& clock, FileOps& ops) {
    try {
        LedgerRecovery recovery;
        recovery.TemporaryFilesLeft = RemoveTemporaryFiles(folder, ops);
        return RecoverJournal(folder, clock, ops, std::move(recovery));
    } catch (const ERecoveryError&) {
        throw;
    } catch (const Exception& error) {
        throw ERecoveryError(error.what(), FaultOf(error.SystemError()));
    }
}

void RemoveLedgerJournal(const std::string& folder, FileOps& ops) {
    const std::string path = folder + kJournalFile;
    if (ops.Unlink(path.c_str()) != 0 && errno != ENOENT)
        throw EWriteError("ファイル " + path + " を削除できません", errno);
    try {
        SyncDirectory(folder, ops);
    } catch (const std::exception&) {
        // Once unlinked the journal only comes back after a power cut, and
        // then it finds the files in one of its two states.
    }
}

std::string DescribeRecovery(const LedgerRecovery& recovery) {
    std::string text;
    switch (recovery.Outcome) {
    case RecoveryOutcome::Clean:
        break;
    case RecoveryOutcome::RolledBack:
        text = UndoneChangeText(recovery.Operation);
        if (!recovery.SetAsideName.empty())
            text += "\n変更の控え（" + kJournalFile + "）の一部が壊れていたため、" +
                    KeptAs(recovery.SetAsideName);
        break;
    case RecoveryOutcome::JournalSetAside:
        text = SetAsideText(recovery);
        break;
    }
    for (const std::string& path : recovery.TemporaryFilesLeft) {
        if (!text.empty())
            text += "\n";
        text += "一時ファイル " + path + " を削除できませんでした。";
    }
    return text;
}
