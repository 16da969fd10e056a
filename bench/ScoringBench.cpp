/*
 * Times the scoring of one game: fixed entries go through the check, and the CheckedGame held in
 * its verdict is converted under rules set once ahead of the loop.
 */
#include "scoring/GameEntryCheck.h"
#include "scoring/PointConversion.h"

#include <benchmark/benchmark.h>

#include <variant>

using namespace scoring;

namespace {

// Seats count from 1. The points add up to 100000 (42300 + 31000 + 18200 + 8500) and the shugi to
// 0.
SeatArray<SeatEntry> ValidGame() {
    SeatArray<SeatEntry> entries;
    entries[1] = {1, "A", "42300", "+2"};
    entries[2] = {2, "B", "31000", "0"};
    entries[3] = {3, "C", "18200", "-1"};
    entries[4] = {4, "D", "8500", "-1"};
    return entries;
}

// One game from the start command: the check, then the conversion.
void CheckAndConvertOneGame(benchmark::State& state) {
    RuleSet rules;
    ApplyRuleChoices(rules, 10, 100, 1, true);
    const auto entries = ValidGame();
    SeatResults results;
    for (auto _ : state) {
        const auto verdict = CheckGameEntries(entries, rules);
        ConvertPoints(std::get<CheckedGame>(verdict), rules, results);
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(CheckAndConvertOneGame);

} // namespace
