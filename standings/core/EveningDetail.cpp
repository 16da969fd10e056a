/*
 * Gathers the games behind a standings row and lays games out as a grid. EveningsOfPlayer walks
 * the runs of a period, takes the player's entry in each, and attaches those games from GamesOfRun
 * in which SeatOf finds the player. EveningGridOf works on a game list alone. The lists hold
 * pointers into the vector of history.Games(), so they are valid only while that stays unchanged.
 */
#include "standings/core/EveningDetail.h"

#include "standings/core/Standings.h"

#include <algorithm>

namespace standings {

std::vector<const GameOnRecord*> GamesOfRun(const LedgerHistory& history, const RunRecord& run) {
    std::vector<const GameOnRecord*> games;
    if (!run.stamp)
        return games;
    // The record is in date order: only the games of the run's date are looked at.
    const std::vector<GameOnRecord>& all = history.Games();
    // Binary search for the first game not before the run's day; it needs the games sorted by day.
    auto game = std::partition_point(all.begin(), all.end(),
                                     [&](const GameOnRecord& g) { return g.day < run.day; });
    for (; game != all.end() && game->day == run.day; ++game) {
        if (game->folder == run.folder && game->game.daySheetKey == run.key)
            games.push_back(&*game);
    }
    std::stable_sort(games.begin(), games.end(), [](const GameOnRecord* a, const GameOnRecord* b) {
        return a->game.number < b->game.number;
    });
    return games;
}

std::optional<std::size_t> SeatOf(const GameOnRecord& game, std::uint32_t player) {
    const auto seat = std::find(game.players.begin(), game.players.end(), player);
    if (seat == game.players.end())
        return std::nullopt;
    return static_cast<std::size_t>(seat - game.players.begin());
}

std::vector<PlayerEvening> EveningsOfPlayer(const LedgerHistory& history, const Period& period,
                                            std::uint32_t player) {
    std::vector<PlayerEvening> evenings;
    for (const RunRecord& run : RunsOf(history, period)) {
        for (const RunEntry& entry : history.EntriesOf(run)) {
            if (entry.player != player)
                continue;
            PlayerEvening evening{&run, entry.amount, {}};
            for (const GameOnRecord* game : GamesOfRun(history, run)) {
                if (SeatOf(*game, player))
                    evening.games.push_back(game);
            }
            // A run with an entry but no matching games is kept, with its amount and an empty
            // list.
            evenings.push_back(std::move(evening));
        }
    }
    return evenings;
}

EveningGrid EveningGridOf(const std::vector<const GameOnRecord*>& games) {
    EveningGrid grid;
    for (const GameOnRecord* game : games) {
        for (const std::uint32_t player : game->players) {
            if (std::find(grid.players.begin(), grid.players.end(), player) == grid.players.end())
                grid.players.push_back(player);
        }
    }
    // A second pass, since the column count is known only now: games of players 1 2 3 4 and 1 2 3
    // 5 give five columns, and the second row stays nullopt under player 4.
    for (const GameOnRecord* game : games) {
        std::vector<std::optional<std::int32_t>>& row =
            grid.amounts.emplace_back(grid.players.size());
        for (std::size_t seat = 0; seat < game->players.size(); ++seat) {
            // Always found, as the first pass added each player of these games.
            const auto column =
                std::find(grid.players.begin(), grid.players.end(), game->players[seat]) -
                grid.players.begin();
            row[static_cast<std::size_t>(column)] = game->game.seats[seat].amount;
        }
    }
    return grid;
}

} // namespace standings
