#include "scoring/PointConversion.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

struct SeatRow {
    const char* points;
    const char* shugi;
    std::int32_t dayTotalBefore;
    std::int32_t rank;
    std::int32_t umaPoints;
    std::int32_t gameAmount;
};

RuleSet Rules(std::int32_t rate, std::int32_t hp, std::int32_t uma, bool okaOn) {
    RuleSet rules;
    ApplyRuleChoices(rules, rate, hp, uma, okaOn);
    return rules;
}

// Converts one game from the rows and checks every field of every seat.
void ExpectConversion(const RuleSet& rules, const std::array<SeatRow, 4>& rows) {
    SeatArray<SeatEntry> entries;
    SeatResults results;
    for (int seat = 1; seat <= 4; ++seat) {
        entries[seat] = {seat, "P" + std::to_string(seat), rows[seat - 1].points,
                         rows[seat - 1].shugi};
        results[seat].DayTotal = rows[seat - 1].dayTotalBefore;
    }
    ConvertPoints(entries, rules, results);
    for (int seat = 1; seat <= 4; ++seat) {
        const SeatRow& row = rows[seat - 1];
        SCOPED_TRACE("seat " + std::to_string(seat));
        EXPECT_EQ(results[seat].Name, "P" + std::to_string(seat));
        EXPECT_EQ(results[seat].Rank, row.rank);
        EXPECT_EQ(results[seat].UmaPoints, row.umaPoints);
        EXPECT_EQ(results[seat].GameAmount, row.gameAmount);
        EXPECT_EQ(results[seat].DayTotal, row.dayTotalBefore + row.gameAmount);
    }
}

TEST(ConvertPoints, WorkedExampleWithOkaAndDayTotals) {
    ExpectConversion(Rules(10, 100, 1, true), {{
                                                  {"42300", "+2", 1500, 1, 300, 4430},
                                                  {"31000", "0", -200, 2, 50, 600},
                                                  {"18200", "-1", 0, 3, -50, -1780},
                                                  {"8500", "-1", 300, 4, -100, -3250},
                                              }});
}

TEST(ConvertPoints, WorkedExamplePlacesOutOfSeatOrder) {
    ExpectConversion(Rules(5, 50, 2, false), {{
                                                 {"24950", "+1", 0, 3, -100, -450},
                                                 {"45050", "+3", 0, 1, 200, 2150},
                                                 {"-3500", "-5", 0, 4, -200, -2675},
                                                 {"33500", "+1", 0, 2, 100, 975},
                                             }});
}

TEST(ConvertPoints, WorkedExampleTruncationTowardZero) {
    ExpectConversion(Rules(10, 0, 4, false), {{
                                                 {"30050", "0", 0, 1, 0, 500},
                                                 {"29950", "0", 0, 2, 0, 490},
                                                 {"20100", "0", 0, 3, 0, -490},
                                                 {"19900", "0", 0, 4, 0, -510},
                                             }});
}

TEST(ConvertPoints, StoredReturnLineOtherThanTheDialogsIsUsedAsIs) {
    RuleSet rules;
    LoadRuleSet(rules, {1, 10, 0, 4, 280}); // return line 28,000 points
    ExpectConversion(rules, {{
                                {"40000", "0", 0, 1, 0, 1200},
                                {"30000", "0", 0, 2, 0, 200},
                                {"20000", "0", 0, 3, 0, -800},
                                {"10000", "0", 0, 4, 0, -1800},
                            }});
}

TEST(ConvertPoints, SecondGameOverwritesRecordsAndKeepsAddingToDayTotals) {
    const RuleSet rules = Rules(10, 100, 1, true);
    SeatResults results;
    SeatArray<SeatEntry> first;
    first[1] = {1, "A", "42300", "+2"};
    first[2] = {2, "B", "31000", "0"};
    first[3] = {3, "C", "18200", "-1"};
    first[4] = {4, "D", "8500", "-1"};
    ConvertPoints(first, rules, results);

    SeatArray<SeatEntry> second;
    second[1] = {5, "E", "8500", "0"};
    second[2] = {2, "B", "18200", "0"};
    second[3] = {3, "C", "31000", "0"};
    second[4] = {4, "D", "42300", "0"};
    ConvertPoints(second, rules, results);

    EXPECT_EQ(results[1].Name, "E");
    EXPECT_EQ(results[1].Rank, 4);
    EXPECT_EQ(results[1].Shugi, 0);
    EXPECT_EQ(results[1].GameAmount, -3150);
    EXPECT_EQ(results[1].DayTotal, 4430 - 3150);
    EXPECT_EQ(results[4].Rank, 1);
    EXPECT_EQ(results[4].UmaPoints, 300);
    EXPECT_EQ(results[4].DayTotal, -3250 + 4230);
}

TEST(ConvertPoints, AbsurdRatesWrapWithoutFailing) {
    RuleSet rules;
    LoadRuleSet(rules, {1, std::numeric_limits<std::int32_t>::max(), 2000000000, 3, 300});
    SeatArray<SeatEntry> entries;
    entries[1] = {1, "A", "2147483647", "10"};
    entries[2] = {2, "B", "-2147483647", "-10"};
    entries[3] = {3, "C", "100000", "0"};
    entries[4] = {4, "D", "0", "0"};
    SeatResults results;
    results[1].DayTotal = std::numeric_limits<std::int32_t>::max();
    ConvertPoints(entries, rules, results); // must not trap under the sanitizers
    EXPECT_EQ(results[1].Rank, 1);
    EXPECT_EQ(results[2].Rank, 4);
}

} // namespace
