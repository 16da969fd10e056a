#pragma once

#include "standings/core/LedgerHistory.h"
#include "standings/core/Period.h"

#include <cstdint>
#include <vector>

namespace standings {

// Each player's running balance over the dated runs of a period: one point a
// day the player played, holding the balance at the end of that day.

struct BalancePoint {
    long long day = 0; // DaysSinceEpoch
    std::int64_t balance = 0;
    bool operator==(const BalancePoint&) const = default;
};

struct BalanceLine {
    std::uint32_t player = 0;
    std::vector<BalancePoint> points;
};

// One line per player with a dated run in the period, in player order.
std::vector<BalanceLine> RunningBalances(const LedgerHistory& history, const Period& period);

// The points a line needs to look the same at a width of `buckets` columns:
// the days are cut into that many equal spans and each span keeps its first,
// lowest, highest and last point, in day order. The first and last point of
// the line, and so its final balance, always stay.
std::vector<BalancePoint> ThinOut(const std::vector<BalancePoint>& points, std::size_t buckets);

} // namespace standings
