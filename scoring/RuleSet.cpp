/*
 * Builds the RuleSet from stored codes or from the dialog's choices. Both ways expand the uma code
 * through UmaRow and then add the oka bonus to place 1, so the code that is stored never includes
 * the bonus.
 */
#include "scoring/RuleSet.h"

namespace scoring {

SeatArray<std::int32_t> UmaRow(std::int32_t umaCode) {
    std::int32_t first = 0;
    std::int32_t second = 0;
    switch (umaCode) {
    case 1: // 5-10
        first = 100;
        second = 50;
        break;
    case 2: // 1-2
        first = 200;
        second = 100;
        break;
    case 3: // 1-3
        first = 300;
        second = 100;
        break;
    default: // 4 and anything else: no uma
        break;
    }
    // The row sums to zero: code 3 gives 300, 100, -100, -300.
    SeatArray<std::int32_t> row;
    row[1] = first;
    row[2] = second;
    row[3] = -second;
    row[4] = -first;
    return row;
}

bool StoredRulesUsable(const RuleCodes& codes) {
    return codes.rate > 0 && codes.hp >= 0;
}

bool LoadRuleSet(RuleSet& rules, const RuleCodes& codes) {
    // The flag is only ever raised here; unusable codes are still copied below.
    if (codes.first == 1 && StoredRulesUsable(codes))
        rules.rulesConfigured = true;
    rules.rate = codes.rate;
    rules.hp = codes.hp;
    rules.umaTable = UmaRow(codes.uma);
    rules.oka = codes.oka;
    // The bonus balances the higher return line: 1000 hundreds on the table less 4 x 300 leaves
    // -200, which +200 brings to zero.
    if (rules.oka == kOkaOn)
        rules.umaTable[1] += kOkaTopBonus;
    return rules.rulesConfigured;
}

RuleCodes ApplyRuleChoices(RuleSet& rules, std::int32_t rate, std::int32_t hp, std::int32_t umaCode,
                           bool okaOn) {
    rules.rate = rate;
    rules.hp = hp;
    rules.umaTable = UmaRow(umaCode);
    if (okaOn) {
        rules.umaTable[1] += kOkaTopBonus;
        rules.oka = kOkaOn;
    } else {
        rules.oka = kOkaOff;
    }
    RuleCodes codes{0, rules.rate, rules.hp, umaCode, rules.oka};
    if (!rules.rulesConfigured)
        codes.first = 1;
    rules.rulesConfigured = true;
    return codes;
}

} // namespace scoring
