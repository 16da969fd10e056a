/*
 * Builds the ranked table of a period from the ledger history. ComputeStandings takes the span of
 * runs from RunsOf, sums it into one slot per player number, adds the game figures and the
 * reconciliation, then sorts and ranks the listed rows. RunsOf relies on the history holding dated
 * runs first, in date order, with the undated ones after them. TopPlayers and the average and rate
 * functions work on finished rows.
 */
#include "standings/core/Standings.h"

#include "standings/core/Rates.h"

#include <algorithm>

namespace standings {

namespace {

Reconciliation Reconcile(const PlayerRecord& player) {
    Reconciliation result;
    result.daySheetSum = player.daySheetSum;
    // Registration is tested first: without it, as with a total that is no integer, fileTotal
    // stays 0 and means nothing.
    if (!player.registered) {
        result.state = Reconciliation::State::NotRegistered;
    } else if (!player.fileTotal) {
        result.state = Reconciliation::State::NotAnInteger;
    } else {
        result.fileTotal = *player.fileTotal;
        result.state = result.fileTotal == result.daySheetSum ? Reconciliation::State::Match
                                                              : Reconciliation::State::Differs;
    }
    return result;
}

// Pooled folders are reconciled each on its own; the row shows the first that
// does not agree, or the agreement of all that know the player.
Reconciliation ReconcilePooled(const LedgerHistory& history, std::uint32_t player) {
    if (history.Folders().empty())
        return Reconcile(history.Players()[player]);
    Reconciliation shown;
    bool differs = false;
    for (const PooledFolder& folder : history.Folders()) {
        // A name only the folder's games record holds is no one to reconcile there.
        const PlayerRecord& there = folder.players[player];
        if (!there.registered && !there.onDaySheets)
            continue;
        const Reconciliation result = Reconcile(there);
        if (result.state == Reconciliation::State::Match) {
            // Sums of agreeing folders add up until one disagrees; that folder's figures then
            // replace them. Folders matching at 500, differing with 300 against 200, matching at
            // 100 and not registered show 300 against 200 with otherFolders 1.
            if (!differs) {
                shown.fileTotal += result.fileTotal;
                shown.daySheetSum += result.daySheetSum;
            }
        } else if (differs) {
            ++shown.otherFolders;
        } else {
            differs = true;
            shown = result;
            shown.folder = folder.name;
        }
    }
    return shown;
}

// Gives each row its rank: rows are in balance order already.
void Rank(std::vector<StandingRow>& rows) {
    // Balances 500, 300, 300, 100 get ranks 1, 2, 2, 4.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].rank = i > 0 && rows[i].balance == rows[i - 1].balance ? rows[i - 1].rank
                                                                       : static_cast<int>(i) + 1;
}

} // namespace

std::span<const RunRecord> RunsOf(const LedgerHistory& history, const Period& period) {
    const std::vector<RunRecord>& runs = history.Runs();
    const auto datedEnd = runs.begin() + static_cast<std::ptrdiff_t>(history.DatedRunCount());
    if (period.kind == Period::Kind::AllTime)
        return runs;
    if (period.kind == Period::Kind::Undated)
        return {datedEnd, runs.end()};
    // Binary searches over the dated runs, so stamp is set wherever it is read. Both bounds are
    // inclusive and either may be absent.
    auto first = runs.begin();
    auto last = datedEnd;
    if (period.from)
        first = std::partition_point(
            first, last, [&](const RunRecord& run) { return run.stamp->date < *period.from; });
    if (period.to)
        last = std::partition_point(
            first, last, [&](const RunRecord& run) { return run.stamp->date <= *period.to; });
    return {first, last};
}

std::vector<StandingRow> ComputeStandings(const LedgerHistory& history, const Period& period) {
    const std::vector<PlayerRecord>& players = history.Players();
    std::vector<StandingRow> byPlayer(players.size());
    for (const RunRecord& run : RunsOf(history, period)) {
        for (const RunEntry& entry : history.EntriesOf(run)) {
            StandingRow& row = byPlayer[entry.player];
            // The first run seeds both extremes; starting from 0 would give a player with nothing
            // but losses a best of 0.
            row.best = row.runs == 0 ? entry.amount : std::max(row.best, entry.amount);
            row.worst = row.runs == 0 ? entry.amount : std::min(row.worst, entry.amount);
            ++row.runs;
            row.balance += entry.amount;
            row.plusRuns += entry.amount > 0 ? 1 : 0;
            if (run.stamp)
                row.lastDate = run.stamp->date; // runs are in date order
        }
    }
    const std::vector<RankStatistics> games = ComputeRankStatistics(history, period);
    std::vector<StandingRow> rows;
    for (std::uint32_t player = 0; player < players.size(); ++player) {
        StandingRow& row = byPlayer[player];
        // Games do not list a player: a row needs a run in the period, or registration when the
        // period is all time.
        const bool listed =
            row.runs > 0 || (period.kind == Period::Kind::AllTime && players[player].registered);
        if (!listed)
            continue;
        row.player = player;
        row.games = games[player];
        // Compares totals over all runs, so the result does not depend on the period.
        row.reconciliation = ReconcilePooled(history, player);
        rows.push_back(row);
    }
    // Equal balance and equal name keep player-number order.
    std::stable_sort(rows.begin(), rows.end(), [&](const StandingRow& a, const StandingRow& b) {
        if (a.balance != b.balance)
            return a.balance > b.balance;
        return players[a.player].name < players[b.player].name;
    });
    Rank(rows);
    return rows;
}

std::vector<std::uint32_t> TopPlayers(std::span<const StandingRow> rows, std::size_t count) {
    std::vector<std::uint32_t> players;
    for (const StandingRow& row : rows) {
        if (players.size() == count)
            break;
        // Rows without runs are passed over and do not use up count.
        if (row.runs > 0)
            players.push_back(row.player);
    }
    return players;
}

std::int64_t AverageOfRun(const StandingRow& row) {
    return RoundedMean(row.balance, row.runs);
}

// 2 of 3 runs above 0 give (2000 + 1) / 3 = 667, shown as 66.7 %.
int PlusRatePermille(const StandingRow& row) {
    return SharePermille(row.plusRuns, row.runs);
}

} // namespace standings
