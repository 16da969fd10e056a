#include "storage/Journal.h"
#include "storage/LedgerFiles.h"

#include <gtest/gtest.h>

namespace {

JournalEntry Entry(const std::string& file, const std::optional<std::string>& before,
                   const std::string& after) {
    return {file, FileState::Of(before), FileState::Existing(after), before};
}

const Journal kJournal{LedgerOperation::TakeBackGame,
                       12345,
                       {Entry(kDayFile, std::string("a\0b\r\n", 5), "after"),
                        Entry(kPlayerDateFile, std::nullopt, "new"),
                        Entry("empty.ini", std::string(), "")}};

TEST(Journal, ReadsBackEveryByte) {
    const JournalReading reading = ReadJournalBytes(EncodeJournal(kJournal));
    ASSERT_TRUE(reading.Whole);
    EXPECT_EQ(reading.Operation, LedgerOperation::TakeBackGame);
    ASSERT_EQ(reading.Entries.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(reading.Entries[i].Entry, kJournal.Entries[i]);
        EXPECT_TRUE(reading.Entries[i].BytesIntact);
    }
}

// Whatever byte is damaged or wherever the journal is cut, it never reads as
// whole, and every entry it still offers is exactly the one written.
TEST(Journal, DamageSpoilsOnlyWhatItTouches) {
    const std::string bytes = EncodeJournal(kJournal);
    auto check = [&](const std::string& damaged, const std::string& what) {
        const JournalReading reading = ReadJournalBytes(damaged);
        EXPECT_FALSE(reading.Whole) << what;
        for (std::size_t i = 0; i < reading.Entries.size(); ++i) {
            const JournalEntryReading& entry = reading.Entries[i];
            if (entry.Entry) {
                EXPECT_EQ(entry.Entry->FileName, kJournal.Entries[i].FileName) << what;
                EXPECT_EQ(entry.Entry->Before, kJournal.Entries[i].Before) << what;
                EXPECT_EQ(entry.Entry->After, kJournal.Entries[i].After) << what;
                if (entry.BytesIntact)
                    EXPECT_EQ(entry.Entry->BeforeBytes, kJournal.Entries[i].BeforeBytes) << what;
            }
        }
    };
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        check(bytes.substr(0, cut), "cut at " + std::to_string(cut));
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        check(damaged, "byte " + std::to_string(at));
    }
    check(bytes + "x", "a byte more");
}

TEST(Journal, ADamagedEntryLeavesTheOthersReadable) {
    std::string bytes = EncodeJournal(kJournal);
    bytes[bytes.find(std::string("a\0b", 3))] ^= 0x01; // the day sheet's before copy
    const JournalReading reading = ReadJournalBytes(bytes);
    EXPECT_FALSE(reading.Whole);
    EXPECT_TRUE(reading.Entries[0].Entry);
    EXPECT_FALSE(reading.Entries[0].BytesIntact);
    EXPECT_EQ(reading.Entries[1].Entry, kJournal.Entries[1]);
    EXPECT_TRUE(reading.Entries[1].BytesIntact);
}

TEST(Journal, FileNamesArePlainNames) {
    for (const char* name : {"../x", "a/b", ".", "..", ""}) {
        Journal journal = kJournal;
        journal.Entries[0].FileName = name;
        EXPECT_FALSE(ReadJournalBytes(EncodeJournal(journal)).Entries[0].Entry) << name;
    }
}

} // namespace
