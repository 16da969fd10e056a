#pragma once

#include "storage/GamesRecord.h"

#include <cstdint>
#include <string>

// A game of the record on the day sheet given, its seats left for the caller:
// dated by the sheet, booked at `time` under the rules 50 / 5-10 / 30000 /
// 100 that the record tests use throughout.
inline ledger::RecordedGame RecordedGameOn(const std::string& daySheetKey, std::int32_t number,
                                           const std::string& time = "21:00:00") {
    ledger::RecordedGame game;
    game.daySheetKey = daySheetKey;
    game.number = number;
    game.date = daySheetKey.substr(0, 10);
    game.time = time;
    game.rules = {50, 5000, 10000, 30000, 100};
    return game;
}
