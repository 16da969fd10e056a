#pragma once

#include "scoring/GameEntryCheck.h"
#include "scoring/RuleSet.h"

// Converts a checked game into places, uma, game amounts and day totals.
// Precondition: CheckGameEntries passed on exactly these entries.
void ConvertPoints(const SeatArray<SeatEntry>& entries, const RuleSet& rules, SeatResults& results);
