#pragma once

#include "standings/core/Standings.h"

#include <span>
#include <string>

namespace standings {

// The standings table as text: the columns, each cell as the window and the
// CSV file show it (UTF-8), the CSV file's bytes and the line that says what
// reading left out.

enum class StandingsColumn {
    Rank,
    Name,
    Runs,
    Balance,
    Average,
    Best,
    Worst,
    PlusRate,
    // From the games on record.
    Games,
    MeanRank,
    FirstRate,
    SecondRate,
    ThirdRate,
    FourthRate,
    TopTwoRate,
    BustedRate,
    MeanPoints,
    BestPoints,
    LastDate,
    Reconciliation,
};
inline constexpr int kStandingsColumnCount = 20;

// 対局数 to 最高素点: the columns of the games on record.
constexpr bool IsGamesColumn(StandingsColumn column) {
    return column >= StandingsColumn::Games && column <= StandingsColumn::BestPoints;
}

// 順位, 名前, 参加回数, 収支, 平均, 最高, 最低, プラス率, 対局数, 平均順位,
// 1位率, 2位率, 3位率, 4位率, 連対率, 飛び率, 平均素点, 最高素点, 最終参加, 照合.
const char* ColumnTitle(StandingsColumn column);

// Money with a thousands separator (the window) or without (the CSV file).
enum class NumberStyle { Grouped, Plain };

std::string MoneyText(std::int64_t value, NumberStyle style);

// A cell: the name as UTF-8, money in the style given, 平均 to whole money,
// プラス率 and the rates of games in per cent with one decimal, 平均順位 with
// two, 最終参加 as yyyy/mm/dd; the figures of a run are empty for a row without
// runs, those of games for a row without games on record in the period.
std::string CellText(const LedgerHistory& history, const StandingRow& row, StandingsColumn column,
                     NumberStyle style);

enum class CsvEncoding { Utf8WithByteOrderMark, ShiftJis };

// A text cell (a name) as a CSV field: one that begins with =, +, - or @ gets
// a leading apostrophe, so that a spreadsheet shows it as text instead of
// running it as a formula; then quoted where needed. Numbers, negative ones
// included, are written as they are.
std::string CsvTextField(std::string text);

// The header line and one line per row, in the order given: fields separated
// by ",", quoted with "..." where they hold a comma, quote or line break, lines
// ended by CR LF. UTF-8 begins with the byte-order mark that spreadsheet
// programs need to read Japanese names; Shift_JIS (code page 932) writes each
// name in its stored bytes.
std::string StandingsCsv(const LedgerHistory& history, std::span<const StandingRow> rows,
                         CsvEncoding encoding);

// One line (UTF-8) saying what the folder's state is taken from when the
// journal stands in, and what reading skipped; empty when there is nothing.
std::string ReadNotesLine(const ReadNotes& notes);

// ReadNotesLine of the history, or of each pooled folder that has notes, a
// line each, beginning with the folder's name.
std::string HistoryNotesLine(const LedgerHistory& history);

// From which date games are on record, or that none is (UTF-8).
std::string GamesOnRecordLine(const LedgerHistory& history);

} // namespace standings
