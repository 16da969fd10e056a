#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace scoring {

// The rule dialog refuses a rate or shugi value for which a game could pay
// an amount beyond the 32-bit range of the data files. The games measured:
// every player's points between -1,000,000 and +1,000,000, any uma and oka
// the dialog offers, shugi from -10 to +10. (A game beyond even that is
// refused when it is converted.)
inline constexpr std::int32_t kLargestPointsMeasured = 1'000'000;

enum class RuleField { Rate, ShugiValue };

struct RuleLimitRefusal {
    std::string message; // UTF-8, for a warning box
    RuleField field;     // the edit box that takes the focus
};

// Expects a rate above 0 and a shugi value of 0 or more (checked before).
std::optional<RuleLimitRefusal> CheckRuleAmountLimits(std::int32_t rate, std::int32_t hp);

} // namespace scoring
