#pragma once

#include "standings/core/LedgerHistory.h"
#include "standings/core/Period.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace standings {

// What the record holds of one evening (run), and of one player's evenings:
// the detail behind a row of the standings.

// The games on record of the run, by their number in it; none for a run from
// before the record began, or without a readable date.
std::vector<const GameOnRecord*> GamesOfRun(const LedgerHistory& history, const RunRecord& run);

// The seat (0 to 3) of the player in the game; nullopt when they sat out.
std::optional<std::size_t> SeatOf(const GameOnRecord& game, std::uint32_t player);

// A player's evening in the period: the run, the player's total there and
// the games on record the player sat in.
struct PlayerEvening {
    const RunRecord* run = nullptr;
    std::int32_t amount = 0;
    std::vector<const GameOnRecord*> games;
};

// The player's evenings of the period in date order (the runs' order).
std::vector<PlayerEvening> EveningsOfPlayer(const LedgerHistory& history, const Period& period,
                                            std::uint32_t player);

// An evening's games as the program's per-game grid shows them: a row per
// game, a column per player in the order they first played, each cell the
// amount of that player's game, nullopt where they sat out.
struct EveningGrid {
    std::vector<std::uint32_t> players;
    std::vector<std::vector<std::optional<std::int32_t>>> amounts; // [game][column]
};

EveningGrid EveningGridOf(const std::vector<const GameOnRecord*>& games);

} // namespace standings
