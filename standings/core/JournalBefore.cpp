#include "standings/core/JournalBefore.h"

#include "storage/Journal.h"

std::optional<std::vector<FileBefore>> JournalBeforeBytes(std::string_view journalBytes) {
    JournalReading reading = ReadJournalBytes(journalBytes);
    if (!reading.Whole)
        return std::nullopt;
    std::vector<FileBefore> files;
    for (JournalEntryReading& entry : reading.Entries)
        files.push_back({std::move(entry.Entry->FileName), std::move(entry.Entry->BeforeBytes)});
    return files;
}
