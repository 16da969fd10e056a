#include "storage/JournalVerdict.h"

#include "platform/Exceptions.h"
#include "platform/FileAccess.h"
#include "storage/LedgerFiles.h"

#include <algorithm>
#include <cerrno>

using namespace platform;

namespace ledger {

namespace {

// The INI files are only ever replaced whole; the games record is changed at
// its end, and replaced whole only when a change creates it.
bool IsDataFileChange(const JournalEntry& entry) {
    if (entry.fileName == kGamesFile)
        return true;
    return (entry.fileName == kDayFile || entry.fileName == kPlayerDateFile) &&
           entry.kind == ChangeKind::WholeFile;
}

// Every file named is a data file changed as the ledger changes it, and none
// twice.
bool NamesOnlyDataFiles(const JournalReading& reading) {
    std::vector<std::string> seen;
    for (const JournalEntryReading& entry : reading.entries) {
        if (!entry.entry)
            continue;
        const std::string& name = entry.entry->fileName;
        if (!IsDataFileChange(*entry.entry) ||
            std::find(seen.begin(), seen.end(), name) != seen.end())
            return false;
        seen.push_back(name);
    }
    return true;
}

enum class Match { Before, After, AfterBytesOfAnotherFile, Other };

Match MatchOf(const JournalEntry& entry, const CurrentFile& current) {
    if (entry.InState(entry.before, current.bytes))
        return Match::Before;
    if (!entry.InState(entry.after, current.bytes))
        return Match::Other;
    if (entry.after.identity != 0 && entry.after.identity != current.identity)
        return Match::AfterBytesOfAnotherFile;
    return Match::After;
}

// What a journal says about the files as they are now.
struct Findings {
    bool allKnown = true; // every entry's record could be read
    bool anyBefore = false;
    bool anyAfter = false;        // by bytes, whichever file holds them
    bool anyOther = false;        // neither state's bytes
    bool anyForeign = false;      // the after bytes in a file the change did not write
    bool afterBytesIntact = true; // every file in its after state can be put back
    std::vector<JournalEntry> toPutBack;

    // Every file holds the same one of the two states' bytes.
    bool Consistent() const { return allKnown && !anyOther && !(anyBefore && anyAfter); }
};

Findings Examine(const JournalReading& reading, const CurrentFiles& current) {
    Findings findings;
    for (const JournalEntryReading& entry : reading.entries) {
        if (!entry.entry) {
            findings.allKnown = false;
            continue;
        }
        switch (MatchOf(*entry.entry, current(entry.entry->fileName))) {
        case Match::Before:
            findings.anyBefore = true;
            break;
        case Match::After:
            findings.anyAfter = true;
            findings.afterBytesIntact = findings.afterBytesIntact && entry.bytesIntact;
            findings.toPutBack.push_back(*entry.entry);
            break;
        case Match::AfterBytesOfAnotherFile:
            findings.anyAfter = true;
            findings.anyForeign = true;
            break;
        case Match::Other:
            findings.anyOther = true;
            break;
        }
    }
    return findings;
}

// The data files a journal names, or all of them where it names none that
// can be read.
std::vector<std::string> FilesNamed(const JournalReading* reading) {
    std::vector<std::string> names;
    if (reading) {
        for (const JournalEntryReading& entry : reading->entries) {
            if (entry.entry && IsDataFileChange(*entry.entry))
                names.push_back(entry.entry->fileName);
        }
    }
    if (names.empty())
        names.assign(std::begin(kLedgerDataFiles), std::end(kLedgerDataFiles));
    return names;
}

JournalVerdict SetAside(LedgerOperation operation, SetAsideReason reason, bool halfChanged,
                        const JournalReading* reading) {
    JournalVerdict verdict;
    verdict.what = JournalVerdict::Action::SetAside;
    verdict.operation = operation;
    verdict.reason = reason;
    verdict.filesMayBeHalfChanged = halfChanged;
    verdict.filesToCheck = FilesNamed(reading);
    return verdict;
}

} // namespace

FoundJournal FindJournal(const std::string& folder) {
    const std::string path = folder + kJournalFile;
    switch (EntryKindOf(path)) {
    case EntryKind::Missing:
        return {};
    case EntryKind::Unreadable:
        throw OsError("ファイル " + path + " は開けません", errno);
    case EntryKind::Other:
        return {FoundJournal::Kind::NotAFile, {}, 0};
    case EntryKind::PlainFile:
        break;
    }
    return {FoundJournal::Kind::File, ReadFileBytes(path).value_or(""), LastingIdentityOf(path)};
}

CurrentFile ReadCurrentFile(const std::string& folder, const std::string& fileName) {
    const std::string path = folder + fileName;
    CurrentFile file{ReadFileBytes(path), 0};
    if (file.bytes)
        file.identity = LastingIdentityOf(path);
    return file;
}

JournalVerdict JudgeJournal(const FoundJournal& journal, const CurrentFiles& current) {
    using Kind = FoundJournal::Kind;
    using Reason = SetAsideReason;
    if (journal.what == Kind::None)
        return {};
    // A journal replaced by a link, a folder or a device after the change
    // stopped says nothing of how far the change went.
    if (journal.what == Kind::NotAFile)
        return SetAside(LedgerOperation::BookGame, Reason::NotAFile, true, nullptr);

    const JournalReading reading = ReadJournalBytes(journal.bytes);
    const LedgerOperation operation = reading.operation.value_or(LedgerOperation::BookGame);
    if (!reading.operation)
        return SetAside(operation, Reason::Damaged, true, nullptr);
    if (!NamesOnlyDataFiles(reading))
        return SetAside(operation, Reason::NamesOtherFile, false, &reading);

    const Findings findings = Examine(reading, current);
    if (reading.identity != 0 && reading.identity != journal.identity)
        return SetAside(operation, Reason::NotWrittenHere, !findings.Consistent(), &reading);
    // Files in neither state: newer data, or a change that stopped half way
    // and was then edited by hand; which one cannot be told.
    if ((findings.anyOther || findings.anyForeign) && reading.whole)
        return findings.anyOther
                   ? SetAside(operation, Reason::DoesNotBelong, true, &reading)
                   : SetAside(operation, Reason::NotWrittenHere, !findings.Consistent(), &reading);
    if (findings.anyOther || findings.anyForeign || !findings.allKnown ||
        !findings.afterBytesIntact)
        return SetAside(operation, Reason::Damaged, !findings.Consistent(), &reading);

    JournalVerdict verdict;
    verdict.what = JournalVerdict::Action::PutBack;
    verdict.operation = operation;
    verdict.setAsideAfterPuttingBack = !reading.whole;
    verdict.toPutBack = findings.toPutBack;
    return verdict;
}

std::optional<std::string> BytesAfterPuttingBack(JournalEntry entry,
                                                 const std::optional<std::string>& now) {
    if (entry.kind != ChangeKind::End)
        return std::move(entry.beforeBytes);
    const std::string kept =
        now ? now->substr(0, std::min<std::uint64_t>(entry.endOffset, now->size())) : std::string();
    return kept + entry.beforeBytes.value_or("");
}

} // namespace ledger
