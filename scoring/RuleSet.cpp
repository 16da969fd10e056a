#include "scoring/RuleSet.h"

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
    SeatArray<std::int32_t> row;
    row[1] = first;
    row[2] = second;
    row[3] = -second;
    row[4] = -first;
    return row;
}

bool StoredRulesUsable(const RuleCodes& codes) {
    return codes.Rate > 0 && codes.Hp >= 0;
}

bool LoadRuleSet(RuleSet& rules, const RuleCodes& codes) {
    if (codes.First == 1 && StoredRulesUsable(codes))
        rules.RulesConfigured = true;
    rules.Rate = codes.Rate;
    rules.Hp = codes.Hp;
    rules.UmaTable = UmaRow(codes.Uma);
    rules.Oka = codes.Oka;
    if (rules.Oka == kOkaOn)
        rules.UmaTable[1] += kOkaTopBonus;
    return rules.RulesConfigured;
}

RuleCodes ApplyRuleChoices(RuleSet& rules, std::int32_t rate, std::int32_t hp, std::int32_t umaCode,
                           bool okaOn) {
    rules.Rate = rate;
    rules.Hp = hp;
    rules.UmaTable = UmaRow(umaCode);
    if (okaOn) {
        rules.UmaTable[1] += kOkaTopBonus;
        rules.Oka = kOkaOn;
    } else {
        rules.Oka = kOkaOff;
    }
    RuleCodes codes{0, rules.Rate, rules.Hp, umaCode, rules.Oka};
    if (!rules.RulesConfigured)
        codes.First = 1;
    rules.RulesConfigured = true;
    return codes;
}
