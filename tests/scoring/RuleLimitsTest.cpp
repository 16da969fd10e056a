/*
 * Checks the upper limits on rate and shugi value, then shows that they are sufficient by
 * converting an extreme game with the largest accepted pair. The limits depend on each other: the
 * room left for the shugi value shrinks as the rate grows.
 */
#include "scoring/RuleLimits.h"
#include "scoring/PointConversion.h"

#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <limits>

using namespace scoring;

namespace {

TEST(RuleLimits, RefusesARateOrShugiValueThatCouldPayBeyond32Bits) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The rows fit rate * 10800 + hp * 10 <= 2147483647. At rate 198841 the first part is
    // 2147482800, which leaves 847, so hp 84 (840) passes and 85 (850) does not. When both values
    // are too large, the rate is the field reported.
    const struct {
        std::int32_t rate, hp;
        std::optional<RuleField> refused;
        const char* largest; // the limit the message names
    } cases[] = {
        {50, 100, std::nullopt, ""},
        {198841, 0, std::nullopt, ""},
        {198842, 0, RuleField::Rate, "198841以下"},
        {kMax, kMax, RuleField::Rate, "198841以下"},
        {1, 214747284, std::nullopt, ""},
        {1, 214747285, RuleField::ShugiValue, "214747284以下"},
        {198841, 84, std::nullopt, ""},
        {198841, 85, RuleField::ShugiValue, "84以下"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + ", " + std::to_string(c.hp));
        const auto refusal = CheckRuleAmountLimits(c.rate, c.hp);
        ASSERT_EQ(refusal.has_value(), c.refused.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->field, *c.refused);
            EXPECT_NE(refusal->message.find(c.largest), std::string::npos) << refusal->message;
        }
    }
}

// The limits are what they claim: the largest rules the dialog accepts
// convert the farthest game measured without leaving the range.
TEST(RuleLimits, TheLargestAcceptedRulesConvertTheFarthestGame) {
    for (const bool okaOn : {true, false}) {
        for (std::int32_t uma = 1; uma <= 4; ++uma) {
            RuleSet rules;
            ApplyRuleChoices(rules, 198841, 84, uma, okaOn);
            ASSERT_FALSE(CheckRuleAmountLimits(rules.rate, rules.hp));
            // The heaviest loss here is seat 2 with uma 3 and oka on: (-1000000 - 30000) / 100 -
            // 300 = -10600, times 198841, minus 840, is -2107715440, still inside the range.
            CheckedGame game;
            game[1] = {"A", 1000000, 10};
            game[2] = {"B", -1000000, -10};
            game[3] = {"C", 100000, 0};
            game[4] = {"D", 0, 0};
            SeatResults results;
            EXPECT_NO_THROW(ConvertPoints(game, rules, results)) << uma << okaOn;
        }
    }
}

} // namespace
