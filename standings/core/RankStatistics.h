#pragma once

#include "standings/core/LedgerHistory.h"
#include "standings/core/Period.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace standings {

// What a player's games on record say over a period: how often each rank,
// how often below 0, the points typed. Ranks are those recorded (ties were
// ranked by the program when the game was booked); runs from before the record
// began have no games here.
struct RankStatistics {
    int games = 0;
    std::array<int, 4> ranks{}; // games at 1st, 2nd, 3rd and 4th
    int busted = 0;             // games that ended below 0 points (飛び)
    std::int64_t pointsSum = 0;
    std::int32_t bestPoints = 0; // when games > 0

    bool operator==(const RankStatistics&) const = default;
};

// The games on record of the period, as a span of LedgerHistory::Games():
// dated by their day sheet, as the period's runs are; none are undated.
std::span<const GameOnRecord> GamesOf(const LedgerHistory& history, const Period& period);

// One entry per player of the history (by number).
std::vector<RankStatistics> ComputeRankStatistics(const LedgerHistory& history,
                                                  const Period& period);

// The date of the first game on record; nullopt when no game is.
std::optional<ledger::CalendarDate> FirstGameDate(const LedgerHistory& history);

// The mean rank in hundredths, rounded half up (250 is 2.50); 0 without games.
int MeanRankHundredths(const RankStatistics& statistics);
// The share of games at a rank (1 to 4) in tenths of a per cent, rounded as
// the share of runs above 0 is (SharePermille).
int RankRatePermille(const RankStatistics& statistics, int rank);
// 連対率: 1st or 2nd.
int TopTwoRatePermille(const RankStatistics& statistics);
// 飛び率: below 0 points.
int BustedRatePermille(const RankStatistics& statistics);
// The mean points typed, rounded to whole points, halves away from zero.
std::int64_t MeanPoints(const RankStatistics& statistics);

} // namespace standings
