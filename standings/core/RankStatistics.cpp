/*
 * Counts each player's ranks, points and busts over the games of a period and derives rounded
 * means and shares from the counts. A period is first turned into an index range by binary search,
 * which relies on the history keeping its games and tallies in date order. The counting runs over
 * the compact tallies, while callers that need whole games get a view of the same range. The
 * derived figures are computed from the counts on request.
 */
#include "standings/core/RankStatistics.h"

#include "standings/core/Rates.h"

#include <algorithm>

using namespace ledger;

namespace standings {

namespace {

// The first and one-past-last index of the period's games in the history's
// date order.
template <class Game>
std::pair<std::size_t, std::size_t> IndexesOf(const std::vector<Game>& games,
                                              const Period& period) {
    // The undated period has no games, as each game on record carries a date.
    if (!period.CoversDated())
        return {0, 0};
    auto first = games.begin();
    auto last = games.end();
    if (period.from)
        first = std::partition_point(first, last,
                                     [&](const Game& game) { return game.date < *period.from; });
    // Searching from first onwards keeps last from falling before it, so a range whose end
    // precedes its start comes out empty. Games dated on the last day are included by the <=.
    if (period.to)
        last = std::partition_point(first, last,
                                    [&](const Game& game) { return game.date <= *period.to; });
    return {static_cast<std::size_t>(first - games.begin()),
            static_cast<std::size_t>(last - games.begin())};
}

} // namespace

// The result is a view into the history's own list and must not outlive it.
std::span<const GameOnRecord> GamesOf(const LedgerHistory& history, const Period& period) {
    const auto [first, last] = IndexesOf(history.Games(), period);
    return std::span<const GameOnRecord>(history.Games()).subspan(first, last - first);
}

std::vector<RankStatistics> ComputeRankStatistics(const LedgerHistory& history,
                                                  const Period& period) {
    // One element for each player of the history, indexed by player number; those without a game
    // in the period keep games at 0.
    std::vector<RankStatistics> byPlayer(history.Players().size());
    const auto [first, last] = IndexesOf(history.Tallies(), period);
    for (std::size_t index = first; index < last; ++index) {
        const GameTally& game = history.Tallies()[index];
        for (std::size_t seat = 0; seat < game.players.size(); ++seat) {
            const std::int32_t points = game.points[seat];
            RankStatistics& statistics = byPlayer[game.players[seat]];
            // The first game sets the best score outright, so a player with only negative results
            // keeps a negative best. This must run before the game is counted.
            statistics.bestPoints =
                statistics.games == 0 ? points : std::max(statistics.bestPoints, points);
            ++statistics.games;
            // Ranks start at 1, the array at 0.
            ++statistics.ranks[static_cast<std::size_t>(game.ranks[seat] - 1)];
            // Only a score below zero counts; exactly 0 does not.
            statistics.busted += points < 0 ? 1 : 0;
            statistics.pointsSum += points;
        }
    }
    return byPlayer;
}

std::optional<CalendarDate> FirstGameDate(const LedgerHistory& history) {
    if (history.Games().empty())
        return std::nullopt;
    return history.Games().front().date;
}

int MeanRankHundredths(const RankStatistics& statistics) {
    if (statistics.games == 0)
        return 0;
    std::int64_t rankSum = 0;
    for (std::size_t rank = 0; rank < statistics.ranks.size(); ++rank)
        rankSum += static_cast<std::int64_t>(rank + 1) * statistics.ranks[rank];
    // Adding half the divisor rounds to the nearest hundredth: ranks 1, 2 and 2 sum to 5, and (500
    // + 1) / 3 gives 167, read as 1.67.
    return static_cast<int>((rankSum * 100 + statistics.games / 2) / statistics.games);
}

// The rank is given from 1, as in the record, and must have a slot in the ranks array.
int RankRatePermille(const RankStatistics& statistics, int rank) {
    return SharePermille(statistics.ranks[static_cast<std::size_t>(rank - 1)], statistics.games);
}

int TopTwoRatePermille(const RankStatistics& statistics) {
    return SharePermille(statistics.ranks[0] + statistics.ranks[1], statistics.games);
}

int BustedRatePermille(const RankStatistics& statistics) {
    return SharePermille(statistics.busted, statistics.games);
}

std::int64_t MeanPoints(const RankStatistics& statistics) {
    return RoundedMean(statistics.pointsSum, statistics.games);
}

} // namespace standings
