/*
 * Turns the raw bytes of a ledger folder into a history of numbered players, runs and games, and
 * merges the histories of several folders into one. A builder parses the participants, then the
 * day sheets, then the games record, and the three share one numbering in which a player's number
 * is the index into the player list. Runs hold no entries themselves but point at a stretch of one
 * common entry list. Pooling renumbers the players, shifts those stretches and sorts again, while
 * each folder's own notes and players are kept beside the result. What cannot be read is counted
 * in the notes on the way.
 */
#include "standings/core/LedgerHistory.h"

#include "platform/CodePage.h"
#include "platform/FileAccess.h"
#include "platform/IntConvert.h"
#include "storage/IniDocument.h"
#include "storage/IniSectionIndex.h"
#include "storage/LedgerFiles.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

using namespace ledger;
using namespace platform;

namespace standings {

namespace {

// Names match as the ledger matches them (SameTextAscii), and hash as its
// INI documents hash them.
struct NameHash {
    using is_transparent = void;
    // The transparent hash and comparison let a string_view be looked up without building a string
    // for it.
    std::size_t operator()(std::string_view name) const { return IniNameHash(name); }
};

struct SameName {
    using is_transparent = void;
    // Names equal here must also have equal hashes, or one player could end up under two numbers.
    bool operator()(std::string_view a, std::string_view b) const { return SameTextAscii(a, b); }
};

// Without bytes the document stays empty, so the callers run unchanged and simply find no
// sections; the damage record tells a missing file from an unreadable one.
IniDocument LoadDocument(DataFileRead file, FileDamage& damage) {
    damage.error = std::move(file.error);
    damage.missing = !file.bytes && damage.error.empty();
    IniDocument document;
    if (file.bytes)
        document.LoadFromBytes(
            ReadableIniBytes(std::move(*file.bytes), damage.byteOrderMark, damage.nulBlocks));
    return document;
}

// A key line's player and amount.
struct KeyLine {
    std::uint32_t player = 0;
    std::optional<std::int32_t> amount; // nullopt: the value is no integer
};

// Dated runs by date and time, the earlier order among equals; undated ones
// last. Returns the number of dated runs.
std::size_t SortRunsByDate(std::vector<RunRecord>& runs) {
    const auto undated = std::stable_partition(
        runs.begin(), runs.end(), [](const RunRecord& run) { return run.stamp.has_value(); });
    // The comparison dereferences the stamp, so it may only run over the dated front part that the
    // partition has just made.
    std::stable_sort(runs.begin(), undated, [](const RunRecord& a, const RunRecord& b) {
        return std::pair(a.day, a.stamp->minutes) < std::pair(b.day, b.stamp->minutes);
    });
    return static_cast<std::size_t>(undated - runs.begin());
}

// A record is written in date order: sorted only where a hand edit or a
// clock set back left it otherwise, or several folders were pooled.
void SortGamesByDate(std::vector<GameOnRecord>& games) {
    const auto byDay = [](const GameOnRecord& a, const GameOnRecord& b) { return a.day < b.day; };
    // A whole game is costly to move, so a list already in order is left alone.
    if (std::is_sorted(games.begin(), games.end(), byDay))
        return;
    std::stable_sort(games.begin(), games.end(), byDay);
}

// The result runs parallel to the games, index for index, so it has to be built after they are
// sorted and built again if their order or player numbers change.
std::vector<GameTally> TallyGames(const std::vector<GameOnRecord>& games) {
    std::vector<GameTally> tallies;
    tallies.reserve(games.size());
    for (const GameOnRecord& game : games) {
        GameTally& tally = tallies.emplace_back();
        tally.date = game.date;
        tally.players = game.players;
        for (std::size_t seat = 0; seat < game.players.size(); ++seat) {
            tally.points[seat] = game.game.seats[seat].points;
            tally.ranks[seat] = game.game.seats[seat].rank;
        }
    }
    return tallies;
}

} // namespace

// Fills one history from one folder. The name map lives as long as the builder, which is what
// gives a player the same number in all three files.
class LedgerHistoryBuilder {
public:
    explicit LedgerHistoryBuilder(LedgerHistory& history) : history_(history) {}

    // Participants first, so that each player keeps the spelling of "PlayerDate.ini".
    void Read(LedgerFolderRead folder) {
        ReadNotes& notes = history_.notes_;
        notes.journal = folder.journal;
        notes.unsettled = folder.unsettled;
        ReadParticipants(LoadDocument(std::move(folder.playerDate), notes.playerDate));
        ReadDaySheets(LoadDocument(std::move(folder.day), notes.day));
        ReadGames(std::move(folder.games));
    }

private:
    void ReadParticipants(const IniDocument& playerDate) {
        int participantSections = 0;
        playerDate.VisitSectionsAsLookedUp(
            [&](std::string_view name, const std::vector<std::string_view>&) {
                participantSections += SameTextAscii(name, kParticipantSection) ? 1 : 0;
            });
        // Three such sections give 2 hidden ones; with none, the maximum keeps the count at 0
        // instead of -1.
        history_.notes_.hiddenParticipantSections = std::max(participantSections - 1, 0);
        const std::vector<std::string> lines = playerDate.ReadSectionValues(kParticipantSection);
        // The views point into the strings of lines, which must stay alive and unchanged until the
        // loop below is done.
        std::vector<std::string_view> views(lines.begin(), lines.end());
        ForEachLastKeyLine(views, history_.notes_.playerDate, [&](const KeyLine& line) {
            // The reference is sound because all players of these lines were numbered before the
            // first call, so the list does not grow here.
            PlayerRecord& player = history_.players_[line.player];
            player.registered = true;
            player.fileTotal = line.amount;
        });
    }

    void ReadDaySheets(const IniDocument& day) {
        std::unordered_set<std::string_view, NameHash, SameName> seen;
        seen.reserve(day.SectionCount());
        day.VisitSectionsAsLookedUp(
            [&](std::string_view name, const std::vector<std::string_view>& lines) {
                // A name seen before is counted and skipped, so its amounts do not enter the
                // players' sums twice.
                if (!seen.insert(name).second) {
                    ++history_.notes_.repeatedSections;
                    return;
                }
                AddRun(name, lines);
            });
        // Sorting moves only the runs; the entries stay where they are, so each run's first index
        // and count remain valid.
        SortRuns();
    }

    // A player of the record that no day sheet names still gets a number:
    // the record is read as it stands.
    void ReadGames(DataFileRead file) {
        history_.notes_.gamesError = std::move(file.error);
        // A missing record is no error: the history then has no games, and gamesError is empty.
        if (!file.bytes)
            return;
        GamesRecordReading reading = ReadGamesRecord(*file.bytes);
        history_.notes_.gamesSkippedLines = reading.skippedLines;
        std::vector<GameOnRecord>& games = history_.games_;
        games.reserve(reading.games.size());
        for (RecordedGame& recorded : reading.games) {
            // The reader keeps only games whose key names a day.
            GameOnRecord game;
            game.date = ReadDaySheetStamp(recorded.daySheetKey)->date;
            game.day = DaysSinceEpoch(game.date);
            // The names must be read before the recorded game is moved away below.
            for (std::size_t seat = 0; seat < recorded.seats.size(); ++seat)
                game.players[seat] = PlayerNumber(recorded.seats[seat].name);
            game.game = std::move(recorded);
            games.push_back(std::move(game));
        }
        SortGamesByDate(games);
        // Follows the sort, so that a tally and its game share an index.
        history_.tallies_ = TallyGames(games);
    }

    // Calls `use` for the last line of each name (the one a lookup finds), in
    // file order; lines that are no key line, or hold no integer, are counted.
    // A name whose last line holds no integer has no amount: earlier lines of
    // it are not what the ledger reads.
    template <class Use>
    void ForEachLastKeyLine(const std::vector<std::string_view>& lines, FileDamage& damage,
                            Use&& use) {
        // Players are numbered in file order, so the first name seen comes first.
        linePlayers_.clear();
        for (const std::string_view line : lines) {
            const std::string_view name = IniLineName(line);
            linePlayers_.push_back(name.empty() ? kNoKey : PlayerNumber(name));
        }
        scratch_.clear();
        // Walking backwards meets the last line of a name first; any line met later for the same
        // player is an earlier one and only counted. With A=10, B=5, A=x the walk keeps A without
        // an amount, then B with 5, and counts A=10 as repeated. The reversed loop at the end then
        // hands out B before A, in the order of their last lines.
        for (std::size_t i = lines.size(); i-- > 0;) {
            const std::uint32_t player = linePlayers_[i];
            if (player == kNoKey) {
                ++damage.notKeyLines;
                continue;
            }
            if (std::any_of(scratch_.begin(), scratch_.end(),
                            [&](const KeyLine& later) { return later.player == player; })) {
                ++history_.notes_.repeatedKeys;
                continue;
            }
            // Reached only for a name's last line, so a bad value on an overridden line is not
            // counted as a non-integer.
            const std::optional<std::int32_t> amount = ReadStoredInteger(IniLineValue(lines[i]));
            if (!amount)
                ++damage.notIntegers;
            scratch_.push_back({player, amount});
        }
        for (auto line = scratch_.rbegin(); line != scratch_.rend(); ++line)
            use(*line);
    }

    // The entries of a run are appended in one go and so lie side by side: if 7 entries exist and
    // this sheet adds 3, the run gets first entry 7 and count 3. Nothing else may append entries
    // in between.
    void AddRun(std::string_view name, const std::vector<std::string_view>& lines) {
        const std::optional<DaySheetStamp> stamp = ReadDaySheetStamp(name);
        RunRecord run;
        run.key = name;
        run.stamp = stamp;
        // An undated run keeps day 0, which is also a possible day number, so whether a run is
        // dated must be asked of its stamp.
        if (stamp)
            run.day = DaysSinceEpoch(stamp->date);
        else
            ++history_.notes_.undatedSections;
        run.firstEntry = static_cast<std::uint32_t>(history_.entries_.size());
        ForEachLastKeyLine(lines, history_.notes_.day, [&](const KeyLine& line) {
            // A player whose value is no integer gets no entry, and this sheet does not mark the
            // player as being on the day sheets.
            if (!line.amount)
                return;
            history_.entries_.push_back({line.player, *line.amount});
            history_.players_[line.player].daySheetSum += *line.amount;
            history_.players_[line.player].onDaySheets = true;
        });
        run.entryCount = static_cast<std::uint32_t>(history_.entries_.size()) - run.firstEntry;
        history_.runs_.push_back(run);
    }

    void SortRuns() { history_.datedRuns_ = SortRunsByDate(history_.runs_); }

    // Returns the known number or appends a new player. Numbers are indexes held by entries and
    // games, so players may be appended but not removed or reordered.
    std::uint32_t PlayerNumber(std::string_view name) {
        const auto found = numbers_.find(name);
        if (found != numbers_.end())
            return found->second;
        const auto number = static_cast<std::uint32_t>(history_.players_.size());
        PlayerRecord& player = history_.players_.emplace_back();
        player.name = name;
        numbers_.emplace(std::string(name), number);
        return number;
    }

    LedgerHistory& history_;
    std::unordered_map<std::string, std::uint32_t, NameHash, SameName> numbers_;
    static constexpr std::uint32_t kNoKey = UINT32_MAX; // a line without a name
    // Both buffers are reused from one section to the next to save allocations, so a callback of
    // ForEachLastKeyLine must not call it again.
    std::vector<std::uint32_t> linePlayers_;
    std::vector<KeyLine> scratch_;
};

LedgerHistory ReadLedgerHistory(LedgerFolderRead folder) {
    LedgerHistory history;
    LedgerHistoryBuilder(history).Read(std::move(folder));
    return history;
}

// Takes the folders in the order given, consuming their histories. Each folder gets a table from
// its own player numbers to the pooled ones, through which its entries, games and player records
// are translated.
LedgerHistory PoolLedgerHistories(std::vector<std::pair<std::string, LedgerHistory>> folders) {
    // A single history is passed through unchanged, so its Folders() stays empty.
    if (folders.size() == 1)
        return std::move(folders.front().second);
    LedgerHistory pooled;
    // Starts as true and is narrowed by each folder, so it survives only if the file is missing
    // everywhere; with no folders at all it is false.
    pooled.notes_.day.missing = pooled.notes_.playerDate.missing = !folders.empty();
    // Plain string comparison, unlike within a folder: spellings that differ in any byte stay
    // separate players here.
    std::unordered_map<std::string, std::uint32_t> numbers;
    for (auto& [name, history] : folders) {
        const auto folderNumber = static_cast<std::uint32_t>(pooled.folders_.size());
        std::vector<std::uint32_t> numberOf;
        for (const PlayerRecord& player : history.players_) {
            // If the name is already known, emplace changes nothing and returns the earlier entry,
            // so the number offered is used only for a new player.
            const auto [found, added] =
                numbers.emplace(player.name, static_cast<std::uint32_t>(pooled.players_.size()));
            // The pooled player gets no file total, since each folder has its own; those remain in
            // the folder's player list.
            if (added)
                pooled.players_.push_back({player.name, false, std::nullopt, 0, false});
            PlayerRecord& into = pooled.players_[found->second];
            into.registered = into.registered || player.registered;
            into.daySheetSum += player.daySheetSum;
            into.onDaySheets = into.onDaySheets || player.onDaySheets;
            numberOf.push_back(found->second);
        }
        for (RunRecord& run : history.runs_) {
            const auto first = static_cast<std::uint32_t>(pooled.entries_.size());
            // EntriesOf reads through the run's old first index, so that index is replaced only
            // after the entries are copied.
            for (const RunEntry& entry : history.EntriesOf(run))
                pooled.entries_.push_back({numberOf[entry.player], entry.amount});
            run.firstEntry = first;
            run.folder = folderNumber;
            pooled.runs_.push_back(std::move(run));
        }
        for (GameOnRecord& game : history.games_) {
            for (std::uint32_t& player : game.players)
                player = numberOf[player];
            game.folder = folderNumber;
            pooled.games_.push_back(std::move(game));
        }
        ReadNotes& notes = pooled.notes_;
        notes.day.missing = notes.day.missing && history.notes_.day.missing;
        notes.playerDate.missing = notes.playerDate.missing && history.notes_.playerDate.missing;
        notes.unsettled = notes.unsettled || history.notes_.unsettled;
        // The notes are moved out here, after their last use in the merging above.
        PooledFolder folder{std::move(name), {}, std::move(history.notes_)};
        folder.players.resize(pooled.players_.size());
        // Puts each record in its pooled slot. If the first folder has A and B and the second B
        // and C, the second's table is 1, 2; its list has three slots, and slot 0, for A, stays a
        // default record.
        for (std::size_t player = 0; player < numberOf.size(); ++player)
            folder.players[numberOf[player]] = std::move(history.players_[player]);
        pooled.folders_.push_back(std::move(folder));
    }
    // Folders handled early were sized before later ones added players, so all lists are brought
    // to the final length and any pooled number can index them.
    for (PooledFolder& folder : pooled.folders_)
        folder.players.resize(pooled.players_.size());
    // The sort is stable, so runs of the same date and time stay in the order of the folders
    // given.
    pooled.datedRuns_ = SortRunsByDate(pooled.runs_);
    SortGamesByDate(pooled.games_);
    pooled.tallies_ = TallyGames(pooled.games_);
    return pooled;
}

// Compares each folder with those already kept, so the first spelling given is the one that stays;
// the second argument may be null if the repeats are of no interest.
std::vector<std::string>
DistinctFolders(const std::vector<std::string>& folders,
                std::vector<std::pair<std::string, std::string>>* givenAgain) {
    std::vector<std::string> kept;
    for (const std::string& folder : folders) {
        const auto same = std::find_if(kept.begin(), kept.end(), [&](const std::string& earlier) {
            return SameFile(earlier, folder);
        });
        if (same == kept.end())
            kept.push_back(folder);
        else if (givenAgain)
            givenAgain->emplace_back(folder, *same);
    }
    return kept;
}

LedgerHistory ReadLedgerHistories(const std::vector<std::string>& folders) {
    std::vector<std::pair<std::string, std::string>> givenAgain;
    std::vector<std::pair<std::string, LedgerHistory>> read;
    for (const std::string& folder : DistinctFolders(folders, &givenAgain)) {
        std::string name = folder;
        // Stops at one character, so "/" keeps its name while "club//" becomes "club".
        while (name.size() > 1 && name.back() == '/')
            name.pop_back();
        read.emplace_back(std::move(name), ReadLedgerHistory(ReadLedgerFolder(folder)));
    }
    LedgerHistory history = PoolLedgerHistories(std::move(read));
    // Set after pooling, which does not fill this note itself, so it is also there when only one
    // folder was left.
    history.notes_.foldersGivenAgain = std::move(givenAgain);
    return history;
}

} // namespace standings
