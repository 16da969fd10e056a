#pragma once

#include "scoring/SeatArray.h"

#include <cstdint>
#include <string>

namespace scoring {

// The rules in force. Uma and the return line are in hundreds of points.
struct RuleSet {
    std::int32_t rate = 0;            // money per 100 points
    std::int32_t hp = 0;              // money per shugi unit
    std::int32_t oka = 0;             // return line: 300 with oka, 250 without
    SeatArray<std::int32_t> umaTable; // uma of places 1..4, oka bonus in place 1
    bool rulesConfigured = false;
};

// The five integers under which the rules are stored in section Rule.
struct RuleCodes {
    std::int32_t first = 0; // 1: rules have been set (written only when 1)
    std::int32_t rate = 0;
    std::int32_t hp = 0;
    std::int32_t uma = 0;
    std::int32_t oka = 0;
    bool operator==(const RuleCodes&) const = default;
};

// Values taken at start-up for missing keys: First = 1 tells a configured run.
inline constexpr RuleCodes kStartupRuleDefaults{-1, -1, -1, -1, 0};

inline constexpr std::int32_t kOkaOn = 300;
inline constexpr std::int32_t kOkaOff = 250;
inline constexpr std::int32_t kOkaTopBonus = 200;

// The result record of one seat.
struct PlayerInfo {
    std::string name; // code page 932 bytes
    std::int32_t rank = 0;
    std::int32_t umaPoints = 0;
    std::int32_t shugi = 0;
    std::int32_t gameAmount = 0;
    std::int32_t dayTotal = 0;
    bool operator==(const PlayerInfo&) const = default;
};

using SeatResults = SeatArray<PlayerInfo>;

// The uma of places 1..4 for an uma code, before the oka bonus.
SeatArray<std::int32_t> UmaRow(std::int32_t umaCode);

// Whether stored codes hold rules the rule dialog could have written: a rate
// above 0 and a shugi value of 0 or more. Other values (hand-edited, or no
// integer, which reads as the default -1) would make the winner pay.
bool StoredRulesUsable(const RuleCodes& codes);

// Forms the rule set from stored codes; returns rulesConfigured, which stays
// false unless First is 1 and the rules are usable.
bool LoadRuleSet(RuleSet& rules, const RuleCodes& codes);

// Replaces the rules with the dialog's choices and returns the codes to store;
// First is 1 only on the apply that ends the first-start state, else 0.
RuleCodes ApplyRuleChoices(RuleSet& rules, std::int32_t rate, std::int32_t hp, std::int32_t umaCode,
                           bool okaOn);

} // namespace scoring
