/*
 * Checks how four seats' points become places, place bonuses and money amounts, and how the
 * amounts build up over a day. Rules come either from dialog-style choices or from stored codes,
 * then one checked game and the seat records go through ConvertPoints, which updates those records
 * in place. The records carry state between games: day totals accumulate, while the other checked
 * fields are replaced. The last test works at the edges of the 32-bit range, where a game is
 * either converted or refused with the records unchanged.
 */
#include "scoring/PointConversion.h"

#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

using namespace scoring;
using namespace platform;

namespace {

// One seat of a worked example. Points, shugi and the earlier day total go in; rank, umaPoints and
// gameAmount are what must come out. The expected new day total is not stored, because it is the
// earlier total plus gameAmount.
struct SeatRow {
    std::int32_t points;
    std::int32_t shugi;
    std::int32_t dayTotalBefore;
    std::int32_t rank;
    std::int32_t umaPoints;
    std::int32_t gameAmount;
};

// Builds rules the way the dialog does, so the return line can only be 30,000 with oka on or
// 25,000 with it off.
RuleSet Rules(std::int32_t rate, std::int32_t hp, std::int32_t uma, bool okaOn) {
    RuleSet rules;
    ApplyRuleChoices(rules, rate, hp, uma, okaOn);
    return rules;
}

// Goes through the stored codes instead, which can carry a return line that the dialog's choices
// do not produce.
RuleSet StoredRules(const RuleCodes& codes) {
    RuleSet rules;
    LoadRuleSet(rules, codes);
    return rules;
}

// Each game converted from its rows, every field of every seat checked.
TEST(ConvertPoints, WorkedExamples) {
    struct Case {
        const char* what;
        RuleSet rules;
        std::array<SeatRow, 4> rows;
    };
    // An amount is ((points - return line) / 100 + umaPoints) * rate + shugi * hp. For the first
    // seat: (42300 - 30000) / 100 = 123, plus 300 is 423, times 10 is 4230, plus 2 * 100 gives
    // 4430. The division comes before the rate and drops the fraction toward zero: 24950 against
    // 25000 is -50 / 100 = 0, so that seat gets -100 * 5 + 50 = -450. Rounding down would give
    // -455.
    const Case cases[] = {
        {"oka and day totals",
         Rules(10, 100, 1, true),
         {{
             {42300, 2, 1500, 1, 300, 4430},
             {31000, 0, -200, 2, 50, 600},
             {18200, -1, 0, 3, -50, -1780},
             {8500, -1, 300, 4, -100, -3250},
         }}},
        {"places out of seat order",
         Rules(5, 50, 2, false),
         {{
             {24950, 1, 0, 3, -100, -450},
             {45050, 3, 0, 1, 200, 2150},
             {-3500, -5, 0, 4, -200, -2675},
             {33500, 1, 0, 2, 100, 975},
         }}},
        {"truncation toward zero",
         Rules(10, 0, 4, false),
         {{
             {30050, 0, 0, 1, 0, 500},
             {29950, 0, 0, 2, 0, 490},
             {20100, 0, 0, 3, 0, -490},
             {19900, 0, 0, 4, 0, -510},
         }}},
        // A stored return line other than the dialog's is used as it is.
        {"return line 28,000 points",
         StoredRules({1, 10, 0, 4, 280}),
         {{
             {40000, 0, 0, 1, 0, 1200},
             {30000, 0, 0, 2, 0, 200},
             {20000, 0, 0, 3, 0, -800},
             {10000, 0, 0, 4, 0, -1800},
         }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckedGame game;
        SeatResults results;
        for (int seat = 1; seat <= 4; ++seat) {
            const SeatRow& row = c.rows[static_cast<std::size_t>(seat - 1)];
            game[seat] = {"P" + std::to_string(seat), row.points, row.shugi};
            // Must be set before the conversion, which adds the game's amount to whatever total is
            // already there.
            results[seat].dayTotal = row.dayTotalBefore;
        }
        ConvertPoints(game, c.rules, results);
        for (int seat = 1; seat <= 4; ++seat) {
            const SeatRow& row = c.rows[static_cast<std::size_t>(seat - 1)];
            SCOPED_TRACE("seat " + std::to_string(seat));
            EXPECT_EQ(results[seat].name, "P" + std::to_string(seat));
            EXPECT_EQ(results[seat].shugi, row.shugi);
            EXPECT_EQ(results[seat].rank, row.rank);
            EXPECT_EQ(results[seat].umaPoints, row.umaPoints);
            EXPECT_EQ(results[seat].gameAmount, row.gameAmount);
            EXPECT_EQ(results[seat].dayTotal, row.dayTotalBefore + row.gameAmount);
        }
    }
}

TEST(ConvertPoints, SecondGameOverwritesRecordsAndKeepsAddingToDayTotals) {
    const RuleSet rules = Rules(10, 100, 1, true);
    SeatResults results;
    CheckedGame first;
    first[1] = {"A", 42300, 2};
    first[2] = {"B", 31000, 0};
    first[3] = {"C", 18200, -1};
    first[4] = {"D", 8500, -1};
    ConvertPoints(first, rules, results);

    // Reverses the order of the points, so a rank or bonus left over from the first game would
    // show. Seat 1 now gets (-215 - 100) * 10 = -3150, and its day total becomes 4430 - 3150 =
    // 1280, even though the name in the seat has changed.
    CheckedGame second;
    second[1] = {"E", 8500, 0};
    second[2] = {"B", 18200, 0};
    second[3] = {"C", 31000, 0};
    second[4] = {"D", 42300, 0};
    ConvertPoints(second, rules, results);

    EXPECT_EQ(results[1].name, "E");
    EXPECT_EQ(results[1].rank, 4);
    EXPECT_EQ(results[1].shugi, 0);
    EXPECT_EQ(results[1].gameAmount, -3150);
    EXPECT_EQ(results[1].dayTotal, 4430 - 3150);
    EXPECT_EQ(results[4].rank, 1);
    EXPECT_EQ(results[4].umaPoints, 300);
    EXPECT_EQ(results[4].dayTotal, -3250 + 4230);
}

// A game whose amount or new day total leaves the 32-bit range is refused
// whole: no seat record changes. Right at the edge it is still converted.
TEST(ConvertPoints, AmountsBeyond32BitsAreRefusedAndTheSeatsKept) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Codes are listed as first, rate, hp, uma, oka, with oka in hundreds of points. Seat 1 wins
    // 4430 in the day total rows, so a start of kMax - 4429 would end one past the top and a start
    // of kMax - 4430 lands exactly on it. Large points alone are no reason to refuse: (2147483647
    // - 25000) / 100 = 21474586, times 10 is 214745860, which fits.
    const struct {
        const char* name;
        RuleCodes codes;
        std::array<std::int32_t, 4> points;
        std::int32_t seat1DayTotal;
        bool refused;
    } cases[] = {
        {"rate and shugi value at the top",
         {1, kMax, kMax, 1, 300},
         {42300, 31000, 18200, 8500},
         0,
         true},
        {"day total that would pass the top",
         {1, 10, 100, 1, 300},
         {42300, 31000, 18200, 8500},
         kMax - 4429,
         true},
        {"day total that reaches the top",
         {1, 10, 100, 1, 300},
         {42300, 31000, 18200, 8500},
         kMax - 4430,
         false},
        {"day total at the bottom, a win",
         {1, 10, 100, 1, 300},
         {42300, 31000, 18200, 8500},
         kMin,
         false},
        {"absurd points at an ordinary rate",
         {1, 10, 0, 4, 250},
         {2147483647, -2147383647, 0, -100000},
         0,
         false},
        {"a hand-edited return line far below",
         {1, kMax, kMax, 3, kMin},
         {2147483647, -2147383647, 0, -100000},
         0,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RuleSet rules;
        LoadRuleSet(rules, c.codes);
        CheckedGame game;
        const std::int32_t shugi[] = {2, 0, -1, -1};
        for (int seat = 1; seat <= 4; ++seat)
            game[seat] = {"P" + std::to_string(seat), c.points[static_cast<std::size_t>(seat - 1)],
                          shugi[seat - 1]};
        SeatResults results;
        // Filled with recognisable values, so that a conversion which wrote some fields before
        // refusing would differ from the copy taken next.
        results[1] = {"before", 4, -100, 3, 77, c.seat1DayTotal};
        const SeatResults before = results;
        if (c.refused) {
            try {
                ConvertPoints(game, rules, results);
                ADD_FAILURE() << "converted";
            } catch (const AmountRangeError& error) {
                EXPECT_NE(std::string(error.what()).find("この半荘は計算できません"),
                          std::string::npos);
            }
            // Compares all the seats, not only seat 1: a refusal found at a later seat must not
            // leave earlier ones converted.
            EXPECT_EQ(results, before);
        } else {
            ConvertPoints(game, rules, results);
            EXPECT_EQ(results[1].name, "P1");
        }
    }
}

} // namespace
