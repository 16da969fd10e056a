#pragma once

#include "scoring/RuleSet.h"
#include "scoring/SeatArray.h"

#include <cstdint>
#include <string>
#include <variant>

namespace scoring {

// One seat's entries at the moment a game is started. Texts are code page 932.
struct SeatEntry {
    std::int32_t nameIndex = -1; // -1 nothing selected, 0 the blank entry
    std::string nameText;
    std::string pointsText;
    std::string shugiText;
};

// The control that takes the focus after a refusal is shown.
enum class RefusalFocus { None, NameBox, PointsBoxOfSeat1, ShugiBoxOfSeat1 };

// Why a game is refused. message is UTF-8; seat names the name box (1..4)
// when focus is NameBox.
struct EntryRefusal {
    std::string message;
    RefusalFocus focus = RefusalFocus::None;
    int seat = 0;
    bool operator==(const EntryRefusal&) const = default;
};

// One seat of a game that passed the check: the name, and the typed points
// and shugi as the integers they were read as, once, by the check.
struct CheckedSeat {
    std::string name;
    std::int32_t points = 0;
    std::int32_t shugi = 0;
    bool operator==(const CheckedSeat&) const = default;
};
using CheckedGame = SeatArray<CheckedSeat>;

inline constexpr std::int32_t kGamePointSum = 100000;

// Tests the four seats' entries: why the game is refused, or the game as
// checked. A point or shugi text that is not an integer throws ConvertError
// (the first in seat order, a seat's points before its shugi) only once the
// rules are set and every name is chosen.
std::variant<EntryRefusal, CheckedGame> CheckGameEntries(const SeatArray<SeatEntry>& entries,
                                                         const RuleSet& rules);

} // namespace scoring
