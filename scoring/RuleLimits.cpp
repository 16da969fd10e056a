#include "scoring/RuleLimits.h"

#include "scoring/RuleSet.h"

#include <limits>

namespace scoring {

namespace {

constexpr std::int64_t kLargestAmount = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLargestShugi = 10;

// The farthest a player can end from the return line plus the largest uma,
// in hundreds of points: 1,000,000 points against a 30,000 return line, and
// uma 1-3 with the oka bonus on top.
constexpr std::int64_t LargestUmaAndDifference() {
    return (kLargestPointsMeasured + std::int64_t(kOkaOn) * 100) / 100 + 300 + kOkaTopBonus;
}

} // namespace

std::optional<RuleLimitRefusal> CheckRuleAmountLimits(std::int32_t rate, std::int32_t hp) {
    const std::int64_t largestRate = kLargestAmount / LargestUmaAndDifference();
    if (rate > largestRate)
        return RuleLimitRefusal{"レートが大きすぎます。" + std::to_string(largestRate) +
                                    "以下の値を入力してください。",
                                RuleField::Rate};
    const std::int64_t largestHp =
        (kLargestAmount - std::int64_t(rate) * LargestUmaAndDifference()) / kLargestShugi;
    if (hp > largestHp)
        return RuleLimitRefusal{"祝儀が大きすぎます。このレートでは" + std::to_string(largestHp) +
                                    "以下の値を入力してください。",
                                RuleField::ShugiValue};
    return std::nullopt;
}

} // namespace scoring
