#pragma once

#include "storage/GamesRecord.h"

#include <optional>
#include <string>
#include <string_view>

// What the games record target reads from its input (and make_ledger_seeds
// writes for the seeds): a game in the shapes the reader accepts, then the
// bytes of a record before it.
//
// The input is a fixed run of bytes for the game's numbers (int32 little
// endian, the return points int64), each seat's rank (modulo 4, plus 1), the
// digits of its date, time and day-sheet key (modulo 10) and whether its hour
// has one digit or two; then five byte strings with a two-byte length each:
// the key's part after "yyyy/mm/dd_" and the four names, CR and LF taken out
// (no name holds a line break); the rest is the record. A short input reads as
// zeros and empty strings; a game number below 1 reads as its low 31 bits, or
// 1, and an empty key part as "Back", so that every input is a game.
struct GamesRecordInput {
    ledger::RecordedGame game;
    std::string record; // any bytes
};

GamesRecordInput DecodeGamesRecordInput(std::string_view input);

// A line of the record (its line end CR LF) with every field quoted, as a
// spreadsheet told to quote text cells may save it, its line end kept;
// nullopt when the line does not split into fields.
std::optional<std::string> EveryFieldQuoted(std::string_view line);
// The input that decodes to `input` (its game as the decoder makes them).
std::string EncodeGamesRecordInput(const GamesRecordInput& input);
