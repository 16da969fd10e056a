#pragma once

#include "scoring/RuleSet.h"
#include "scoring/SeatArray.h"

#include <cstdint>
#include <optional>
#include <string>

// One seat's entries at the moment a game is started. Texts are code page 932.
struct SeatEntry {
    std::int32_t NameIndex = -1; // -1 nothing selected, 0 the blank entry
    std::string NameText;
    std::string PointsText;
    std::string ShugiText;
};

// The control that takes the focus after a refusal is shown.
enum class RefusalFocus { None, NameBox, PointsBoxOfSeat1, ShugiBoxOfSeat1 };

// Why a game is refused. Message is UTF-8; Seat names the name box (1..4)
// when Focus is NameBox.
struct EntryRefusal {
    std::string Message;
    RefusalFocus Focus = RefusalFocus::None;
    int Seat = 0;
    bool operator==(const EntryRefusal&) const = default;
};

inline constexpr std::int32_t kGamePointSum = 100000;

// Tests the four seats' entries; nullopt is a pass. A point or shugi text
// that is not an integer throws EConvertError (the first in seat order).
std::optional<EntryRefusal> CheckGameEntries(const SeatArray<SeatEntry>& entries,
                                             const RuleSet& rules);
