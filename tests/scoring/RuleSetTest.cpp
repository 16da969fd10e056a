/*
 * Checks how stored codes and dialog choices turn into a usable rule set with its table of place
 * bonuses. LoadRuleSet starts a run and decides whether it counts as configured; ApplyRuleChoices
 * then rebuilds the rules and returns the codes to store. The two share the rulesConfigured flag,
 * which decides whether the returned codes carry first = 1, so the order of calls matters.
 */
#include "scoring/RuleSet.h"

#include <gtest/gtest.h>

#include <array>

using namespace scoring;

namespace {

// Lists the bonuses from first place to fourth; the array is indexed from 1.
SeatArray<std::int32_t> Table(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    SeatArray<std::int32_t> t;
    t[1] = a;
    t[2] = b;
    t[3] = c;
    t[4] = d;
    return t;
}

std::int32_t Sum(const SeatArray<std::int32_t>& t) {
    return t[1] + t[2] + t[3] + t[4];
}

TEST(LoadRuleSet, FirstStartWithoutStoredRules) {
    RuleSet rules;
    EXPECT_FALSE(LoadRuleSet(rules, kStartupRuleDefaults));
    EXPECT_FALSE(rules.rulesConfigured);
    EXPECT_EQ(rules.rate, -1);
    EXPECT_EQ(rules.hp, -1);
    EXPECT_EQ(rules.oka, 0);
    EXPECT_EQ(rules.umaTable, Table(0, 0, 0, 0));
}

TEST(LoadRuleSet, TablesOfStoredCodes) {
    struct Case {
        RuleCodes codes;
        SeatArray<std::int32_t> table;
        bool configured;
    };
    // A return line of 300 adds 200 to first place, so uma 2 gives 200 + 200 = 400, while 250 and
    // 280 add nothing. An unknown uma code such as 7 gives a table of zeros and does not block
    // configuration. With first = 0 the table is still built, but the run stays unconfigured.
    const Case cases[] = {
        {{1, 10, 100, 2, 300}, Table(400, 100, -100, -200), true},
        {{1, 10, 100, 4, 300}, Table(200, 0, 0, 0), true},
        {{1, 10, 100, 1, 250}, Table(100, 50, -50, -100), true},
        {{1, 10, 100, 3, 250}, Table(300, 100, -100, -300), true},
        {{1, 10, 100, 7, 250}, Table(0, 0, 0, 0), true},
        {{1, 10, 100, 1, 280}, Table(100, 50, -50, -100), true}, // no bonus, return line 28,000
        {{0, 10, 100, 1, 300}, Table(300, 50, -50, -100), false},
    };
    for (const auto& c : cases) {
        RuleSet rules;
        EXPECT_EQ(LoadRuleSet(rules, c.codes), c.configured);
        EXPECT_EQ(rules.umaTable, c.table) << "uma " << c.codes.uma << " oka " << c.codes.oka;
        EXPECT_EQ(rules.oka, c.codes.oka);
        EXPECT_EQ(rules.rate, 10);
        EXPECT_EQ(rules.hp, 100);
    }
}

// Stored rules the rule dialog could never have written leave the run
// unconfigured even with First=1, so no game is computed with them.
TEST(LoadRuleSet, UnusableStoredRulesStayUnconfigured) {
    // All rows have first = 1, so only the values decide. The rate must be at least 1, while a
    // shugi value of 0 is allowed.
    const std::pair<RuleCodes, bool> cases[] = {
        {{1, 1, 0, 2, 300}, true},     // the smallest rules the dialog accepts
        {{1, 0, 0, 2, 300}, false},    // rate 0
        {{1, -5, 100, 2, 300}, false}, // negative rate
        {{1, -1, 100, 2, 300}, false}, // no integer (read as the default -1)
        {{1, 10, -1, 2, 300}, false},  // negative shugi value
    };
    for (const auto& [codes, configured] : cases) {
        RuleSet rules;
        EXPECT_EQ(StoredRulesUsable(codes), configured) << codes.rate << " " << codes.hp;
        EXPECT_EQ(LoadRuleSet(rules, codes), configured) << codes.rate << " " << codes.hp;
        EXPECT_EQ(rules.rulesConfigured, configured);
    }
}

TEST(ApplyRuleChoices, RebuildsTheTableAndReturnsFirstOnlyOnce) {
    RuleSet rules;
    LoadRuleSet(rules, kStartupRuleDefaults);

    // The run is still unconfigured here, so this call returns first = 1 and sets the flag; the
    // later calls on the same rules return 0.
    EXPECT_EQ(ApplyRuleChoices(rules, 5, 100, 2, true), (RuleCodes{1, 5, 100, 2, 300}));
    EXPECT_TRUE(rules.rulesConfigured);
    EXPECT_EQ(rules.umaTable, Table(400, 100, -100, -200));

    // Oka on twice leaves the bonus once.
    EXPECT_EQ(ApplyRuleChoices(rules, 5, 100, 2, true), (RuleCodes{0, 5, 100, 2, 300}));
    EXPECT_EQ(rules.umaTable, Table(400, 100, -100, -200));

    EXPECT_EQ(ApplyRuleChoices(rules, 10, 0, 1, false), (RuleCodes{0, 10, 0, 1, 250}));
    EXPECT_EQ(rules.umaTable, Table(100, 50, -50, -100));
    EXPECT_EQ(rules.oka, 250);
    EXPECT_TRUE(rules.rulesConfigured);
}

TEST(ApplyRuleChoices, RunStartedConfiguredNeverReturnsFirst) {
    RuleSet rules;
    // Loading usable codes already marks the run as configured, so even the first dialog choice
    // returns 0.
    LoadRuleSet(rules, {1, 10, 100, 1, 300});
    EXPECT_EQ(ApplyRuleChoices(rules, 10, 100, 3, false).first, 0);
}

// Without oka the place bonuses only move money between seats. With it the sum is 200, which
// balances the higher return line: four seats each measured from 30,000 instead of 25,000 lose 4 *
// 50 = 200.
TEST(ApplyRuleChoices, EveryTableSumsToZeroOrToTheTopBonus) {
    for (std::int32_t uma = 1; uma <= 4; ++uma) {
        RuleSet rules;
        ApplyRuleChoices(rules, 10, 0, uma, false);
        EXPECT_EQ(Sum(rules.umaTable), 0) << "uma " << uma;
        ApplyRuleChoices(rules, 10, 0, uma, true);
        EXPECT_EQ(Sum(rules.umaTable), 200) << "uma " << uma;
    }
}

} // namespace
