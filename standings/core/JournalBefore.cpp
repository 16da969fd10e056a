#include "standings/core/JournalBefore.h"

#include "storage/Journal.h"

std::optional<std::vector<FileBefore>> JournalBeforeBytes(std::string_view journalBytes) {
    std::optional<Journal> journal = DecodeJournal(journalBytes);
    if (!journal)
        return std::nullopt;
    std::vector<FileBefore> files;
    for (JournalEntry& entry : journal->Entries)
        files.push_back({std::move(entry.FileName), std::move(entry.Before)});
    return files;
}
