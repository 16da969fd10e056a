// Day-sheet names back to the date and time the ledger wrote into them.
#include "storage/DaySheetKey.h"
#include "platform/Clock.h"
#include "storage/Ledger.h"

#include <gtest/gtest.h>

using namespace ledger;
using namespace platform;

namespace {

// A case without a date expects no stamp at all. A date with minutes of -1 expects a stamp whose
// time could not be read.
struct NameCase {
    const char* name;
    std::optional<CalendarDate> date;
    // Counted from midnight, so 9:05 is 545. Midnight itself is 0, which is why a missing time is
    // -1.
    int minutes = -1;
};

// The date decides whether there is a stamp: a day that does not exist gives nothing, however good
// the time. A bad time, such as 24:00, 9:5 or one not followed by "_", costs only the minutes.
const NameCase kNames[] = {
    {"2003/11/08_9:05_Back", CalendarDate{2003, 11, 8}, 9 * 60 + 5},
    {"2003/11/08_13:40_Back", CalendarDate{2003, 11, 8}, 13 * 60 + 40},
    {"2003/11/08_09:05_Back", CalendarDate{2003, 11, 8}, 9 * 60 + 5},
    {"2004/02/29_23:59_Back", CalendarDate{2004, 2, 29}, 23 * 60 + 59},
    {"2000/02/29_0:00_Back", CalendarDate{2000, 2, 29}, 0},
    {"2003/11/08", CalendarDate{2003, 11, 8}, -1},
    {"2003/11/08_", CalendarDate{2003, 11, 8}, -1},
    {"2003/11/08_24:00_Back", CalendarDate{2003, 11, 8}, -1},
    {"2003/11/08_9:5_Back", CalendarDate{2003, 11, 8}, -1},
    {"2003/11/08_9:05x", CalendarDate{2003, 11, 8}, -1},
    {"2003/11/08_Back", CalendarDate{2003, 11, 8}, -1},
    {"2003/02/29_9:05_Back", std::nullopt},
    {"1900/02/29_9:05_Back", std::nullopt},
    {"2003/13/01_9:05_Back", std::nullopt},
    {"2003/00/01_9:05_Back", std::nullopt},
    {"2003/11/31_9:05_Back", std::nullopt},
    {"0000/01/01_9:05_Back", std::nullopt},
    {"2003/1/08_9:05_Back", std::nullopt},
    {"2003-11-08_9:05_Back", std::nullopt},
    {"2003/11/08x9:05_Back", std::nullopt},
    {"+003/11/08_9:05_Back", std::nullopt},
    {"2003/11/0", std::nullopt},
    {"", std::nullopt},
    {"Notes", std::nullopt},
    {"\x82\x51\x82\x4F\x82\x4F\x82\x52/11/08", std::nullopt}, // full-width digits
};

TEST(DaySheetStamp, ReadsTheDateAndTimeOfANameOrNothing) {
    for (const NameCase& c : kNames) {
        const std::optional<DaySheetStamp> stamp = ReadDaySheetStamp(c.name);
        // Has to stop the test on a mismatch, because *c.date below relies on both sides having a
        // value.
        ASSERT_EQ(stamp.has_value(), c.date.has_value()) << c.name;
        if (!stamp)
            continue;
        EXPECT_EQ(stamp->date, *c.date) << c.name;
        EXPECT_EQ(stamp->minutes, c.minutes) << c.name;
    }
}

// Every key the ledger forms reads back as the minute it was formed.
TEST(DaySheetStamp, ReadsEveryKeyTheLedgerForms) {
    for (int year : {1, 1999, 2000, 2024, 9999}) {
        for (int month = 1; month <= 12; ++month) {
            for (int hour = 0; hour < 24; hour += 7) {
                // Day 28 or 30 exists in each month used, hours 0, 7, 14 and 21 have one or two
                // digits, and minutes run from 58 down to 47. The seconds do not come back in the
                // stamp.
                const LocalDateTime t{year, month, month == 2 ? 28 : 30, hour, 59 - month, 30};
                const std::string key = FormDaySheetKey(ShortDateText(t), LongTimeText(t));
                const std::optional<DaySheetStamp> stamp = ReadDaySheetStamp(key);
                ASSERT_TRUE(stamp) << key;
                EXPECT_EQ(stamp->date, (CalendarDate{t.year, t.month, t.day})) << key;
                EXPECT_EQ(stamp->minutes, t.hour * 60 + t.minute) << key;
                // The first ten characters of a key are its date, zero-padded even for year 1.
                EXPECT_EQ(DateText(stamp->date), key.substr(0, 10));
            }
        }
    }
}

TEST(DaySheetStamp, DaysSinceEpochCountsCalendarDays) {
    EXPECT_EQ(DaysSinceEpoch({1970, 1, 1}), 0);
    EXPECT_EQ(DaysSinceEpoch({1969, 12, 31}), -1);
    // 2000 has a 29 February and 1900 has none, hence 2 days against 1.
    EXPECT_EQ(DaysSinceEpoch({2000, 3, 1}) - DaysSinceEpoch({2000, 2, 28}), 2);
    EXPECT_EQ(DaysSinceEpoch({1900, 3, 1}) - DaysSinceEpoch({1900, 2, 28}), 1);
    // 33 years of 365 days are 12045, 8 leap days make 12053, and 8 November is 311 days after 1
    // January: 12364.
    EXPECT_EQ(DaysSinceEpoch({2003, 11, 8}), 12364);
}

} // namespace
