/*
 * Turns a period's runs into one balance line per player and thins long lines for drawing.
 * RunningBalances adds each dated run to per-player sums that start from 0, whatever came before
 * the period. ThinOut takes one such line and relies on its points being in day order.
 */
#include "standings/core/RunningBalance.h"

#include "standings/core/Standings.h"

#include <algorithm>

namespace standings {

std::vector<BalanceLine> RunningBalances(const LedgerHistory& history, const Period& period) {
    const std::size_t playerCount = history.Players().size();
    std::vector<std::vector<BalancePoint>> byPlayer(playerCount);
    std::vector<std::int64_t> balance(playerCount, 0);
    for (const RunRecord& run : RunsOf(history, period)) {
        // An all-time period also yields undated runs, which have no day to plot.
        if (!run.stamp)
            continue;
        for (const RunEntry& entry : history.EntriesOf(run)) {
            balance[entry.player] += entry.amount;
            std::vector<BalancePoint>& points = byPlayer[entry.player];
            // A second run on a day overwrites its point: +3000, then -1000 leaves one point at
            // 2000.
            if (!points.empty() && points.back().day == run.day)
                points.back().balance = balance[entry.player];
            else
                points.push_back({run.day, balance[entry.player]});
        }
    }
    std::vector<BalanceLine> lines;
    for (std::uint32_t player = 0; player < playerCount; ++player) {
        if (!byPlayer[player].empty())
            lines.push_back({player, std::move(byPlayer[player])});
    }
    return lines;
}

std::vector<BalancePoint> ThinOut(const std::vector<BalancePoint>& points, std::size_t buckets) {
    if (buckets == 0 || points.size() <= 4 * buckets)
        return points;
    const long long firstDay = points.front().day;
    // The + 1 keeps the last day inside the last bucket: offset 99 in a span of 100 with 4 buckets
    // gives 396 / 100 = 3.
    const long long span = points.back().day - firstDay + 1;
    auto bucketOf = [&](const BalancePoint& point) {
        return (point.day - firstDay) * static_cast<long long>(buckets) / span;
    };
    std::vector<BalancePoint> kept;
    kept.reserve(4 * buckets);
    for (std::size_t begin = 0; begin < points.size();) {
        const long long bucket = bucketOf(points[begin]);
        std::size_t end = begin;
        std::size_t low = begin;
        std::size_t high = begin;
        for (; end < points.size() && bucketOf(points[end]) == bucket; ++end) {
            if (points[end].balance < points[low].balance)
                low = end;
            if (points[end].balance > points[high].balance)
                high = end;
        }
        // First, lowest, highest and last in day order, each once.
        const std::size_t picks[] = {begin, std::min(low, high), std::max(low, high), end - 1};
        // The picks never descend, so repeats are neighbours: a bucket holding one point has four
        // equal picks and keeps it once.
        for (std::size_t i = 0; i < 4; ++i) {
            if (i == 0 || picks[i] != picks[i - 1])
                kept.push_back(points[picks[i]]);
        }
        begin = end;
    }
    return kept;
}

} // namespace standings
