#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ledger {

// The games record (kGamesFile): one CSV line per booked game, beside the day
// sheets that keep only one total per player and run. Code page 932 bytes like
// the INI files, so that every name stands byte for byte as booked there;
// lines end in CR LF; fields as RFC 4180 (a field holding a comma, a double
// quote, CR or LF is quoted, its quotes doubled). The file starts with a line
// of column titles. A game taken back after the record was edited by hand is
// marked by a line of its own: kTakenBackMark, then the fields of the game.

// The rules a game was computed under, as values.
struct RecordedRules {
    std::int32_t rate = 0;             // money per 100 points
    std::int32_t umaThirdToSecond = 0; // points the 3rd pays the 2nd
    std::int32_t umaFourthToFirst = 0; // points the 4th pays the 1st (no oka in it)
    std::int64_t returnPoints = 0;     // the return line: 30000 with oka, 25000 without
    std::int32_t shugiValue = 0;       // money per shugi
    bool operator==(const RecordedRules&) const = default;
};

// One seat of a game.
struct RecordedSeat {
    std::string name;        // code page 932 bytes, as in the INI files
    std::int32_t points = 0; // as typed
    std::int32_t shugi = 0;  // the shugi count
    std::int32_t rank = 0;   // 1 to 4
    std::int32_t amount = 0; // the game's money
    bool operator==(const RecordedSeat&) const = default;
};

// One booked game.
struct RecordedGame {
    std::string daySheetKey; // the Day.ini section of its run, "2026/12/14_9:05_Back"
    std::int32_t number = 0; // its number in the run, from 1
    std::string date;        // of the booking, yyyy/mm/dd
    std::string time;        // of the booking, H:mm:ss
    RecordedRules rules;
    std::array<RecordedSeat, 4> seats; // seats 1 to 4
    bool operator==(const RecordedGame&) const = default;
};

// The first field of a line that takes a game back (code page 932 "取消").
inline constexpr std::string_view kTakenBackMark = "\x8E\xE6\x8F\xC1";

// The line of column titles the file starts with, CR LF included.
const std::string& GamesRecordHeader();

// The game's line, CR LF included.
std::string GameRecordLine(const RecordedGame& game);

// The line that takes the game back where its own line cannot be cut off.
std::string TakenBackRecordLine(const RecordedGame& game);

// What a record's bytes hold.
struct GamesRecordReading {
    // The games in file order, less those taken back.
    std::vector<RecordedGame> games;
    // Lines that hold no game: damaged, cut short or edited by hand (also a
    // take-back line whose game is not found). Title lines and empty lines
    // are not counted.
    int skippedLines = 0;
};

// Reads a whole record; never throws. Each line is read on its own: lines end
// in LF, the CRs before it (or at the very end of the bytes) dropped, the last
// line may lack its end, and a UTF-8 byte-order mark at the start is skipped,
// so a record a spreadsheet saved again reads the same. A line with a quoted
// field not closed on it (no name holds a line break), the wrong number of
// fields, a number that is no integer, a rank outside 1 to 4, a game number
// below 1, a day-sheet key that does not begin with a date ("yyyy/mm/dd_"), a
// date not yyyy/mm/dd or a time not H:mm:ss is skipped and counted as one.
GamesRecordReading ReadGamesRecord(std::string_view bytes);

} // namespace ledger
