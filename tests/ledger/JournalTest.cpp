/*
 * Encodes two fixed journals and reads the bytes back, intact, cut short, with one byte changed or
 * one added, to pin down how much a damaged journal still yields. A reading answers on three
 * levels: whether the journal is whole, whether an entry could be read, and whether that entry's
 * before copy is intact. Both journals are shared constants, so a test that needs a different one
 * changes a copy or the encoded bytes.
 */
#include "storage/Journal.h"
#include "storage/LedgerFiles.h"

#include <gtest/gtest.h>

using namespace ledger;

namespace {

// No before bytes means that the file did not exist, an empty string that it existed with nothing
// in it. The two are different states and must stay apart through encoding and reading.
JournalEntry Entry(const std::string& file, const std::optional<std::string>& before,
                   const std::string& after) {
    return {file, FileState::Of(before), FileState::Existing(after), before};
}

// The explicit length 5 keeps the NUL inside the day sheet's copy, where a plain literal would
// end. The three entries stand for a file with bytes, an absent one and an empty one.
const Journal kJournal{LedgerOperation::TakeBackGame,
                       12345,
                       {Entry(kDayFile, std::string("a\0b\r\n", 5), "after"),
                        Entry(kPlayerDateFile, std::nullopt, "new"),
                        Entry("empty.ini", std::string(), "")}};

// With changes of a file's end (format 4): an append and a cut.
const Journal kJournalWithEnds{LedgerOperation::BookGame,
                               777,
                               {Entry(kDayFile, std::string("day"), "day2"),
                                EndChangeEntry(kGamesFile, 40, "", "a line\r\n", 99),
                                EndChangeEntry("cut.csv", 3, std::string("x\0y\r\n", 5), "", 98)}};

TEST(Journal, ReadsBackEveryByte) {
    for (const Journal& journal : {kJournal, kJournalWithEnds}) {
        const JournalReading reading = ReadJournalBytes(EncodeJournal(journal));
        ASSERT_TRUE(reading.whole);
        EXPECT_EQ(reading.operation, journal.operation);
        ASSERT_EQ(reading.entries.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(reading.entries[i].entry, journal.entries[i]);
            EXPECT_TRUE(reading.entries[i].bytesIntact);
        }
    }
}

// A journal without end changes is written as before (format 3), so that a
// copy of the previous release still reads it.
TEST(Journal, OnlyAnEndChangeNeedsTheNewFormat) {
    EXPECT_TRUE(EncodeJournal(kJournal).starts_with("jansettle journal 3\n"));
    EXPECT_TRUE(EncodeJournal(kJournalWithEnds).starts_with("jansettle journal 4\n"));
}

// An end change's states are those of the bytes from where it begins.
TEST(Journal, AnEndChangeIsJudgedFromWhereItBegins) {
    // The append begins at offset 40. A file of exactly 40 bytes is therefore in its before state,
    // and one of 48 bytes, ending in the 8 of the added line, in its after state. With 39 bytes,
    // part of the line or bytes behind it, the file is in neither.
    const JournalEntry& append = kJournalWithEnds.entries[1];
    const std::string earlier(40, 'e');
    struct Case {
        std::optional<std::string> file;
        bool before, after;
    };
    const Case cases[] = {
        {earlier, true, false},
        {earlier + "a line\r\n", false, true},
        {std::string(40, 'o') + "a line\r\n", false, true}, // the part before is not its
        {earlier + "a line\r\nmore", false, false},
        {earlier + "a lin", false, false},
        {earlier.substr(1), false, false},
        {std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.value_or("no file"));
        EXPECT_EQ(append.InState(append.before, c.file), c.before);
        EXPECT_EQ(append.InState(append.after, c.file), c.after);
    }
}

// Whatever byte is damaged or wherever the journal is cut, it never reads as
// whole, and every entry it still offers is exactly the one written.
TEST(Journal, DamageSpoilsOnlyWhatItTouches) {
    for (const Journal& written : {kJournal, kJournalWithEnds}) {
        const std::string bytes = EncodeJournal(written);
        auto check = [&](const std::string& damaged, const std::string& what) {
            const JournalReading reading = ReadJournalBytes(damaged);
            EXPECT_FALSE(reading.whole) << what;
            for (std::size_t i = 0; i < reading.entries.size(); ++i) {
                const JournalEntryReading& entry = reading.entries[i];
                // An entry that could not be read keeps its place in the list, so index i still
                // matches the written one. The copy's bytes are compared under bytesIntact alone,
                // because a damaged copy may come back with its entry.
                if (entry.entry) {
                    EXPECT_EQ(entry.entry->fileName, written.entries[i].fileName) << what;
                    EXPECT_EQ(entry.entry->before, written.entries[i].before) << what;
                    EXPECT_EQ(entry.entry->after, written.entries[i].after) << what;
                    if (entry.bytesIntact) {
                        EXPECT_EQ(entry.entry->beforeBytes, written.entries[i].beforeBytes) << what;
                    }
                }
            }
        };
        for (std::size_t cut = 0; cut < bytes.size(); ++cut)
            check(bytes.substr(0, cut), "cut at " + std::to_string(cut));
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            std::string damaged = bytes;
            // Flipping one bit guarantees a byte that differs from the written one, whatever its
            // value was.
            damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
            check(damaged, "byte " + std::to_string(at));
        }
        check(bytes + "x", "a byte more");
    }
}

TEST(Journal, ADamagedEntryLeavesTheOthersReadable) {
    std::string bytes = EncodeJournal(kJournal);
    // The search string needs its length too, or it would stop at the NUL. The flip turns the
    // copy's "a" (0x61) into 0x60 and leaves the entry's names and states alone, so the entry is
    // read but its copy is not intact.
    bytes[bytes.find(std::string("a\0b", 3))] ^= 0x01; // the day sheet's before copy
    const JournalReading reading = ReadJournalBytes(bytes);
    EXPECT_FALSE(reading.whole);
    EXPECT_TRUE(reading.entries[0].entry);
    EXPECT_FALSE(reading.entries[0].bytesIntact);
    EXPECT_EQ(reading.entries[1].entry, kJournal.entries[1]);
    EXPECT_TRUE(reading.entries[1].bytesIntact);
}

TEST(Journal, FileNamesArePlainNames) {
    for (const char* name : {"../x", "a/b", ".", "..", ""}) {
        // Encoding accepts such a name; it is the reader that drops the entry, so a journal cannot
        // lead recovery out of the data folder.
        Journal journal = kJournal;
        journal.entries[0].fileName = name;
        EXPECT_FALSE(ReadJournalBytes(EncodeJournal(journal)).entries[0].entry) << name;
    }
}

} // namespace
