#include "standings/core/RankStatistics.h"

#include "standings/core/Rates.h"

#include <algorithm>

std::span<const GameOnRecord> GamesOf(const LedgerHistory& history, const Period& period) {
    const std::vector<GameOnRecord>& games = history.Games();
    if (!period.CoversDated())
        return {};
    auto first = games.begin();
    auto last = games.end();
    if (period.from)
        first = std::partition_point(
            first, last, [&](const GameOnRecord& game) { return game.date < *period.from; });
    if (period.to)
        last = std::partition_point(
            first, last, [&](const GameOnRecord& game) { return game.date <= *period.to; });
    return {first, last};
}

std::vector<RankStatistics> ComputeRankStatistics(const LedgerHistory& history,
                                                  const Period& period) {
    std::vector<RankStatistics> byPlayer(history.Players().size());
    for (const GameOnRecord& game : GamesOf(history, period)) {
        for (std::size_t seat = 0; seat < game.players.size(); ++seat) {
            const RecordedSeat& recorded = game.game.seats[seat];
            RankStatistics& statistics = byPlayer[game.players[seat]];
            statistics.bestPoints = statistics.games == 0
                                        ? recorded.points
                                        : std::max(statistics.bestPoints, recorded.points);
            ++statistics.games;
            ++statistics.ranks[static_cast<std::size_t>(recorded.rank - 1)];
            statistics.busted += recorded.points < 0 ? 1 : 0;
            statistics.pointsSum += recorded.points;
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
    return static_cast<int>((rankSum * 100 + statistics.games / 2) / statistics.games);
}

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
