/*
 * Reads a rollback journal and returns its files' earlier bytes only if each file still matches
 * one of its two recorded states.
 */
#include "standings/core/JournalBefore.h"

#include "storage/Journal.h"

JournalBefore JournalBeforeBytes(std::string_view journalBytes, const CurrentBytes& current) {
    JournalReading reading = ReadJournalBytes(journalBytes);
    if (!reading.Whole)
        return {};
    JournalBefore before{JournalFit::Fits, {}};
    for (JournalEntryReading& entry : reading.Entries) {
        JournalEntry& record = *entry.Entry;
        const std::optional<std::string> now = current(record.FileName);
        // One file matching neither state rejects the whole journal, and the files gathered so far
        // are dropped.
        if (!record.Before.Matches(now) && !record.After.Matches(now))
            return {JournalFit::NotBelonging, {}};
        before.files.push_back({std::move(record.FileName), std::move(record.BeforeBytes)});
    }
    return before;
}
