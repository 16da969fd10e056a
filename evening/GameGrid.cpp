/*
 * Turns each game's seat results into one row of amounts, with PlayerColumn mapping names to
 * column indexes that never shift, so earlier rows stay valid when a player joins.
 */
#include "evening/GameGrid.h"

#include "platform/CodePage.h"

using namespace platform;
using namespace scoring;

namespace evening {

std::optional<std::int32_t> GameGrid::Amount(std::size_t game, std::size_t player) const {
    const auto& amounts = games_.at(game);
    // A row can be shorter than the player list: column 4 of a row with 4 amounts reads as
    // nullopt, while an unknown game throws std::out_of_range.
    return player < amounts.size() ? amounts[player] : std::nullopt;
}

void GameGrid::AddGame(const SeatResults& results) {
    std::vector<std::optional<std::int32_t>> amounts;
    // Seat by seat: two seats whose names match put the later amount in the
    // shared column.
    for (const PlayerInfo& player : results) {
        const std::size_t column = PlayerColumn(player.name);
        // A new player at column 4 widens the row to 5, and columns nobody fills stay nullopt.
        if (amounts.size() <= column)
            amounts.resize(column + 1);
        amounts[column] = player.gameAmount;
    }
    games_.push_back(std::move(amounts));
}

void GameGrid::RemoveLastGame() {
    if (!games_.empty())
        games_.pop_back();
}

std::size_t GameGrid::PlayerColumn(const std::string& name) {
    for (std::size_t column = 0; column < players_.size(); ++column) {
        if (SameTextAscii(players_[column], name))
            return column;
    }
    players_.push_back(name);
    return players_.size() - 1;
}

} // namespace evening
