#pragma once

#include "scoring/RuleSet.h"

#include <array>
#include <cstdint>
#include <string>

// The results of a game as the ledger books them: each seat's name and game
// amount, seat 1 first; the other fields stay 0, as the ledger never reads
// them.
inline scoring::SeatResults Game(const std::array<std::string, 4>& names,
                                 const std::array<std::int32_t, 4>& amounts) {
    scoring::SeatResults results;
    for (int seat = 1; seat <= 4; ++seat) {
        results[seat].name = names[static_cast<std::size_t>(seat - 1)];
        results[seat].gameAmount = amounts[static_cast<std::size_t>(seat - 1)];
    }
    return results;
}

// A game of the players A, B, C and D, in seats 1 to 4.
inline scoring::SeatResults Game(const std::array<std::int32_t, 4>& amounts) {
    return Game({"A", "B", "C", "D"}, amounts);
}

// A game of A, B, C and D in which A and B each win `amount` and C and D each
// lose it.
inline scoring::SeatResults Game(std::int32_t amount) {
    return Game({amount, amount, -amount, -amount});
}
