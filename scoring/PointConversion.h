#pragma once

#include "scoring/GameEntryCheck.h"
#include "scoring/RuleSet.h"

namespace scoring {

// Converts a checked game into places, uma, game amounts and day totals.
// The game is the one CheckGameEntries passed: no two seats tie on points.
void ConvertPoints(const CheckedGame& game, const RuleSet& rules, SeatResults& results);

} // namespace scoring
