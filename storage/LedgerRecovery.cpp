/*
 * Brings a data folder back to a whole state after an interrupted change and puts the result into
 * words for the user. Temporary files go first, then a note of an undo not yet told is read, and
 * only then is the journal judged and either played back or set aside. One LedgerRecovery is
 * filled along this path, and DescribeRecovery builds the message from it. The journal loses its
 * name only after the files are put back, so a failure before that leaves it for the next try.
 */
#include "storage/LedgerRecovery.h"

#include "platform/FileAccess.h"
#include "storage/LedgerFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>

using namespace platform;

namespace ledger {

namespace {

// Sorts a system error into the kinds of advice start-up can give; a code that is not listed, 0
// included, becomes Other.
RecoveryFault FaultOf(int error) {
    if (IsNoSpaceError(error))
        return RecoveryFault::NoSpace;
    switch (error) {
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
    for (const std::string& name : FileNamesIn(dir)) {
        for (const std::string& prefix : prefixes) {
            if (name.rfind(prefix, 0) == 0) {
                found.push_back(dir + name);
                // Stops at the first match, so a name that fits two prefixes is listed, and
                // unlinked, once.
                break;
            }
        }
    }
    std::vector<std::string> left;
    for (const std::string& path : found) {
        // A file that is already gone counts as removed; any other failure is reported by path and
        // the loop goes on with the rest.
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

// Works in two passes: the data folder with the prefixes of the journal and all data files, then
// the folder of each linked file's target. The paths that stay behind from both passes come back
// in one list.
std::vector<std::string> RemoveTemporaryFiles(const std::string& folder, FileOps& ops) {
    // A journal still under its temporary name was never put in place: its
    // change had not touched any file yet.
    std::vector<std::string> prefixes = {TemporaryFilePrefix(kJournalFile)};
    for (const std::string& file : kLedgerDataFiles)
        prefixes.push_back(TemporaryFilePrefix(file));
    std::vector<std::string> left = RemoveFilesStartingWith(folder, prefixes, ops);
    for (const std::string& file : kLedgerDataFiles) {
        const auto target = LinkTarget(folder + file);
        if (!target)
            continue;
        const std::string dir = DirectoryOf(*target);
        // The prefix is built from the target's own file name, which may differ from the link's: a
        // Day.ini that leads to /srv/shared/Sheet.ini is searched for in /srv/shared/ under the
        // prefix for Sheet.ini.
        const std::vector<std::string> more =
            RemoveFilesStartingWith(dir, {TemporaryFilePrefix(target->substr(dir.size()))}, ops);
        left.insert(left.end(), more.begin(), more.end());
    }
    return left;
}

// ---- the journal -----------------------------------------------------------

std::string TwoDigits(int value) {
    // Pads to two digits, so 9 becomes "09" and the dated names sort by time.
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
    // An entry of any kind, a folder or a link too, makes a name taken. The search matters because
    // a rename would silently replace a file already there, and with it an older journal that was
    // to be kept.
    for (int n = 2; EntryKindOf(folder + name) != EntryKind::Missing; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Renames the journal; once renamed, a failing folder sync is no failure
// (see RecoverLedgerFolder).
void RenameJournal(const std::string& folder, const std::string& name, FileOps& ops) {
    // Serves both ends of a journal: the dated name when it is set aside, and the fixed name of
    // the undone note, where an older note is replaced.
    const std::string from = folder + kJournalFile;
    const std::string to = folder + name;
    if (ops.Rename(from.c_str(), to.c_str()) != 0)
        throw FileWriteError("ファイル " + from + " の名前を変更できません", errno);
    // A rename between two names of one file (a hard link) does nothing and
    // succeeds: the journal's own name must be gone, or it would be played
    // back again.
    if (SameFile(from, to) && ops.Unlink(from.c_str()) != 0 && errno != ENOENT)
        throw FileWriteError("ファイル " + from + " の名前を変更できません", errno);
    try {
        SyncDirectory(folder, ops);
    } catch (const std::exception&) {
    }
}

std::string SetJournalAside(const std::string& folder, const Clock& clock, FileOps& ops) {
    // The clock is asked once, so date and time in the name come from the same moment.
    const std::string name = DatedJournalName(folder, clock());
    RenameJournal(folder, name, ops);
    return name;
}

// An undo that an earlier start made and never told.
std::optional<LedgerOperation> UntoldUndo(const std::string& folder) {
    const std::string path = folder + kUndoneChangeFile;
    // Only a plain file counts as a note; a folder or other entry under that name is ignored.
    if (EntryKindOf(path) != EntryKind::PlainFile)
        return std::nullopt;
    try {
        return ReadJournalBytes(ReadFileBytes(path).value_or(""))
            .operation.value_or(LedgerOperation::BookGame);
    } catch (const std::exception&) {
        // A note that cannot be read still proves that a change was undone, so the user is told,
        // with BookGame standing in for the unknown operation. A readable note without an
        // operation is treated alike.
        return LedgerOperation::BookGame;
    }
}

LedgerRecovery RecoverJournal(const std::string& folder, const Clock& clock, FileOps& ops,
                              LedgerRecovery recovery) {
    // Filled in before the journal is judged: when there is no journal, the early return below
    // still reports the earlier undo as RolledBack. A journal that is found overwrites outcome and
    // operation, while untoldUndo keeps the earlier one.
    if (const auto undone = UntoldUndo(folder)) {
        recovery.outcome = RecoveryOutcome::RolledBack;
        recovery.operation = *undone;
        recovery.untoldUndo = undone;
    }
    // The callback reads the data files as they are now, so the verdict rests on their present
    // content and not on the journal alone.
    const JournalVerdict verdict =
        JudgeJournal(FindJournal(folder), [&folder](const std::string& fileName) {
            return ReadCurrentFile(folder, fileName);
        });
    switch (verdict.what) {
    case JournalVerdict::Action::None:
        return recovery;
    case JournalVerdict::Action::SetAside:
        recovery.outcome = RecoveryOutcome::JournalSetAside;
        recovery.setAsideName.clear();
        recovery.operation = verdict.operation;
        recovery.reason = verdict.reason;
        recovery.filesMayBeHalfChanged = verdict.filesMayBeHalfChanged;
        recovery.filesToCheck = verdict.filesToCheck;
        recovery.setAsideName = SetJournalAside(folder, clock, ops);
        return recovery;
    case JournalVerdict::Action::PutBack:
        break;
    }
    // Must come before either rename. If a file cannot be put back, the exception leaves the
    // journal under its own name, and the next run judges it again.
    PutBackFiles(folder, verdict.toPutBack, ops);
    recovery.outcome = RecoveryOutcome::RolledBack;
    recovery.operation = verdict.operation;
    // A journal damaged in part is kept under a dated name; an intact one becomes the note that
    // ForgetUndoneChange later removes.
    if (verdict.setAsideAfterPuttingBack) {
        recovery.reason = SetAsideReason::Damaged;
        recovery.setAsideName = SetJournalAside(folder, clock, ops);
    } else {
        RenameJournal(folder, kUndoneChangeFile, ops);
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
    // Both share the general sentence below, which speaks of a save and not of a game.
    case LedgerOperation::WriteRules:
    case LedgerOperation::RegisterParticipant:
        break;
    }
    return "前回の保存が完了していなかったため、取り消しました。";
}

std::string KeptAs(const std::string& name) {
    return "控えを「" + name + "」として残しました。";
}

std::string MayBeHalfDone(const LedgerRecovery& recovery) {
    if (!recovery.filesMayBeHalfChanged)
        return "";
    std::string files;
    // The separator goes before each name but the first: Day.ini and Games.csv give
    // "Day.ini、Games.csv".
    for (const std::string& file : recovery.filesToCheck)
        files += (files.empty() ? "" : "、") + file;
    return "\n前回の変更が途中で止まっている可能性があります。" + files +
           " を確かめ、本日小計と総計で金額を確かめてください。";
}

std::string SetAsideText(const LedgerRecovery& recovery) {
    const std::string untouched = "どのファイルも変更せず、";
    switch (recovery.reason) {
    case SetAsideReason::DoesNotBelong:
        return "変更の控え（" + kJournalFile +
               "）が見つかりましたが、データファイルの内容がその変更の前とも後とも異なります"
               "（変更が途中で止まった後に手で直されたか、別のコンピューターやバックアップから"
               "来た控えと考えられます）。" +
               untouched + KeptAs(recovery.setAsideName) + MayBeHalfDone(recovery);
    case SetAsideReason::NotWrittenHere:
        return "変更の控え（" + kJournalFile +
               "）が見つかりましたが、このフォルダーのデータファイルを書いた変更の控えではありませ"
               "ん"
               "（別のフォルダーやバックアップから写された控えと考えられます）。" +
               untouched + KeptAs(recovery.setAsideName) + MayBeHalfDone(recovery);
    case SetAsideReason::NamesOtherFile:
        return "変更の控え（" + kJournalFile +
               "）に、このプログラムのデータファイルではないファイル名が書かれていました。" +
               untouched + KeptAs(recovery.setAsideName);
    case SetAsideReason::NotAFile:
        return kJournalFile + " が通常のファイルではなかったため、" + untouched + "「" +
               recovery.setAsideName + "」に名前を変えて残しました。" + MayBeHalfDone(recovery);
    // Both leave the switch for the closing text, which calls the journal broken.
    case SetAsideReason::Damaged:
    case SetAsideReason::None:
        break;
    }
    return "変更の控え（" + kJournalFile + "）が壊れていて、ファイルを元に戻せません。" +
           untouched + KeptAs(recovery.setAsideName) + MayBeHalfDone(recovery);
}

} // namespace

LedgerRecovery RecoverLedgerFolder(const std::string& folder, const Clock& clock, FileOps& ops) {
    try {
        LedgerRecovery recovery;
        recovery.temporaryFilesLeft = RemoveTemporaryFiles(folder, ops);
        return RecoverJournal(folder, clock, ops, std::move(recovery));
    } catch (const RecoveryError&) {
        // RecoveryError is itself a platform Exception, so without this handler the next one would
        // catch it and work out its fault anew.
        throw;
    } catch (const Exception& error) {
        throw RecoveryError(error.what(), FaultOf(error.SystemError()));
    }
}

void PutBackFiles(const std::string& folder, const std::vector<JournalEntry>& entries,
                  FileOps& ops) {
    // The reverse of the order the change replaced them in.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        // For a booking written as Day.ini, PlayerDate.ini, Games.csv, the games record is put
        // back first and the day sheet last. The first failure throws and leaves the remaining
        // entries untouched.
        const std::string path = folder + entry->fileName;
        // An End entry holds only the old tail, so it must not go through the whole-file branch,
        // which would replace the file by that tail. With no old tail the file is just cut back to
        // endOffset.
        if (entry->kind == ChangeKind::End)
            ReplaceFileEnd(path, entry->endOffset, entry->beforeBytes.value_or(""), ops);
        else if (entry->beforeBytes)
            ReplaceFileAtomically(path, *entry->beforeBytes, ops);
        else
            RemoveFileDurably(path, ops);
    }
}

void ForgetUndoneChange(const std::string& folder, FileOps& ops) {
    const std::string path = folder + kUndoneChangeFile;
    // Also the way out when there is no note, which is the usual case after a clean start.
    if (ops.Unlink(path.c_str()) != 0)
        return;
    try {
        SyncDirectory(folder, ops);
    } catch (const std::exception&) {
    }
}

// Joins the parts with line breaks and no break at the end. Files that could not be removed are
// listed whatever the outcome, so even Clean can give a text.
std::string DescribeRecovery(const LedgerRecovery& recovery) {
    std::string text;
    switch (recovery.outcome) {
    case RecoveryOutcome::Clean:
        break;
    case RecoveryOutcome::RolledBack:
        text = UndoneChangeText(recovery.operation);
        if (!recovery.setAsideName.empty())
            text += "\n変更の控え（" + kJournalFile + "）の一部が壊れていたため、" +
                    KeptAs(recovery.setAsideName);
        break;
    case RecoveryOutcome::JournalSetAside:
        // The earlier undo is told first, since it happened before the journal now set aside was
        // found.
        if (recovery.untoldUndo)
            text = UndoneChangeText(*recovery.untoldUndo) + "\n";
        text += SetAsideText(recovery);
        break;
    }
    for (const std::string& path : recovery.temporaryFilesLeft) {
        if (!text.empty())
            text += "\n";
        text += "一時ファイル " + path + " を削除できませんでした。";
    }
    return text;
}

} // namespace ledger
