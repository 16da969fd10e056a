#pragma once

#include "scoring/RuleSet.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace evening {

// The per-game grid of the run: a row for each game that stands, numbered from
// 1, and a column for each player who played in one of them, in the order they
// first played. A player's column holds the amount of each game they played.
class GameGrid {
public:
    // The players' names (code page 932), one per column.
    const std::vector<std::string>& Players() const { return players_; }
    std::size_t GameCount() const { return games_.size(); }
    // The amount of the player of column `player` in game number `game` + 1;
    // nullopt where that player sat out the game.
    std::optional<std::int32_t> Amount(std::size_t game, std::size_t player) const;

    // Adds the row of a game; a player new to the grid gets a column at the end.
    // Players are told apart as the data files tell keys apart: by the whole
    // name, ASCII letter case aside.
    void AddGame(const scoring::SeatResults& results);
    // Removes the last row. Columns stay, also one that only this row used.
    void RemoveLastGame();

    bool operator==(const GameGrid&) const = default;

private:
    std::size_t PlayerColumn(const std::string& name); // adds the column when it is new

    std::vector<std::string> players_;
    // Per game, the amounts by column; columns added later are missing.
    std::vector<std::vector<std::optional<std::int32_t>>> games_;
};

} // namespace evening
