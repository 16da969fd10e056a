#pragma once

#include "standings/core/LedgerHistory.h"
#include "standings/core/Period.h"
#include "standings/core/RankStatistics.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace standings {

// The standings of a period: one row per player who played in it (all time:
// also every participant without a run). Sums are 64-bit: day-sheet values
// are 32-bit, and many of them add up beyond that.

// A participant's all-time total in "PlayerDate.ini" against the sum of that
// player's day-sheet values over all runs, folder by folder when several are
// pooled: each folder's files are kept by their own program.
struct Reconciliation {
    enum class State {
        Match,         // the two agree
        Differs,       // hand edits, files from elsewhere: shown, never fixed
        NotRegistered, // plays in "Day.ini" but is no participant
        NotAnInteger,  // the total in "PlayerDate.ini" is no integer
    };
    State state = State::Match;
    std::int64_t fileTotal = 0;   // "PlayerDate.ini" (Match, Differs)
    std::int64_t daySheetSum = 0; // "Day.ini", all runs
    // Of pooled folders: the first folder whose files do not agree (empty
    // when all agree), and how many more do not.
    std::string folder;
    int otherFolders = 0;
    std::int64_t Difference() const { return fileTotal - daySheetSum; }
};

struct StandingRow {
    std::uint32_t player = 0; // in LedgerHistory::Players()
    int rank = 0;             // 1 + the number of rows with a higher balance
    int runs = 0;             // runs played in the period
    std::int64_t balance = 0; // the sum of the period's day-sheet values
    std::int32_t best = 0;    // the highest and lowest run (when runs > 0)
    std::int32_t worst = 0;
    int plusRuns = 0; // runs above 0
    std::optional<ledger::CalendarDate> lastDate;
    RankStatistics games; // the period's games on record
    Reconciliation reconciliation;
};

// The runs of the period, as a span of LedgerHistory::Runs().
std::span<const RunRecord> RunsOf(const LedgerHistory& history, const Period& period);

// Rows ordered by balance, highest first; equal balances share a rank and
// stand in name order (code page 932 bytes).
std::vector<StandingRow> ComputeStandings(const LedgerHistory& history, const Period& period);

// The players of the first `count` rows that played in the period, in row
// order: the lines the chart shows at first.
std::vector<std::uint32_t> TopPlayers(std::span<const StandingRow> rows, std::size_t count);

// The average per run, rounded to whole money, halves away from zero.
std::int64_t AverageOfRun(const StandingRow& row);
// The share of runs above 0 in tenths of a per cent, rounded half up, except
// that 1000 (100.0 %) means every run was above 0 and 0 means none was:
// 99.95 % gives 999, 0.02 % gives 1.
int PlusRatePermille(const StandingRow& row);

} // namespace standings
