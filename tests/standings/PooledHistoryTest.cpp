// Two tables of one club pooled: players by name (equal bytes: X's "d" and
// Y's "D" are two, while X's record names its "d" as "D", one player there as
// the ledger matches names), runs and games of both in one date order, each folder reconciled
// and its notes said on its own, and neither folder written.
#include "support/RecordedGames.h"
#include "support/TestFiles.h"

#include "standings/core/EveningDetail.h"
#include "standings/core/RankStatistics.h"
#include "standings/core/StandingsTable.h"
#include "storage/GamesRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace ledger;
using namespace standings;

namespace {

RecordedGame Game(const std::string& key, const std::array<const char*, 4>& names,
                  const std::array<std::int32_t, 4>& points) {
    RecordedGame game = RecordedGameOn(key, 1, "22:00:00");
    for (std::size_t seat = 0; seat < 4; ++seat)
        game.seats[seat] = {names[seat], points[seat], 0, static_cast<std::int32_t>(seat + 1), 0};
    return game;
}

class PooledHistory : public testing::Test {
protected:
    void SetUp() override {
        x_.Write("Day.ini", "[2003/11/08_9:05_Back]\r\nA=1000\r\nB=-1000\r\n\r\n"
                            "[2003/12/24_9:05_Back]\r\nd=10\r\nB=-10\r\n\r\n");
        x_.Write("PlayerDate.ini", "[Participant]\r\nA=1000\r\nB=-1010\r\nd=10\r\n\r\n");
        x_.Write("Games.csv", GamesRecordHeader() +
                                  GameRecordLine(Game("2003/11/08_9:05_Back", {"A", "B", "C", "D"},
                                                      {40000, 30000, 20000, 10000})));
        // Y's total of A is 200 more than its day sheets; one bare line.
        y_.Write("Day.ini", "[2003/11/01_20:00_Back]\r\nA=300\r\nC=-300\r\nnot a key line\r\n\r\n"
                            "[2003/12/01_20:00_Back]\r\nD=50\r\nC=-50\r\n\r\n");
        y_.Write("PlayerDate.ini", "[Participant]\r\nA=500\r\nC=-350\r\nD=50\r\n\r\n");
        y_.Write("Games.csv", GamesRecordHeader() +
                                  GameRecordLine(Game("2003/11/01_20:00_Back", {"C", "A", "D", "E"},
                                                      {50000, 25000, 15000, 10000})));
    }

    std::string Name(const TempDir& dir) const { return dir.Dir().substr(0, dir.Dir().size() - 1); }

    // 順位|名前|参加回数|収支|対局数|平均順位|最終参加|照合
    std::vector<std::string> RowsOf(const LedgerHistory& history, const Period& period) const {
        std::vector<std::string> rows;
        for (const StandingRow& row : ComputeStandings(history, period)) {
            std::string line;
            for (const StandingsColumn column :
                 {StandingsColumn::Rank, StandingsColumn::Name, StandingsColumn::Runs,
                  StandingsColumn::Balance, StandingsColumn::Games, StandingsColumn::MeanRank,
                  StandingsColumn::LastDate, StandingsColumn::Reconciliation})
                line +=
                    (line.empty() ? "" : "|") + CellText(history, row, column, NumberStyle::Plain);
            rows.push_back(line);
        }
        return rows;
    }

    TempDir x_;
    TempDir y_;
};

TEST_F(PooledHistory, StandingsByNameReconciliationAndNotesByFolder) {
    const std::vector<std::string> xBefore = DirEntries(x_.Dir());
    const std::vector<std::string> yBefore = DirEntries(y_.Dir());
    const LedgerHistory history = ReadLedgerHistories({x_.Dir(), y_.Dir()});

    EXPECT_EQ(RowsOf(history, Period::AllTime()),
              (std::vector<std::string>{
                  "1|A|2|1300|2|1.50|2003/11/08|" + Name(y_) + ": 差 +200 (総計 500)",
                  "2|D|1|50|1|3.00|2003/12/01|一致",
                  "3|d|1|10|1|4.00|2003/12/24|一致",
                  "4|C|2|-350|2|2.00|2003/12/01|一致",
                  "5|B|2|-1010|1|2.00|2003/12/24|一致",
              }));
    // Y's evening of 11/01 and X's of 11/08 are both November's.
    EXPECT_EQ(RowsOf(history, Period::Month(2003, 11)),
              (std::vector<std::string>{
                  "1|A|2|1300|2|1.50|2003/11/08|" + Name(y_) + ": 差 +200 (総計 500)",
                  "2|C|1|-300|2|2.00|2003/11/01|一致",
                  "3|B|1|-1000|1|2.00|2003/11/08|一致",
              }));
    EXPECT_EQ(FirstGameDate(history), (CalendarDate{2003, 11, 1}));
    EXPECT_EQ(HistoryNotesLine(history),
              Name(y_) + ": 読めなかったもの: Day.ini の「名前=値」でない行 1 件");
    EXPECT_EQ(DirEntries(x_.Dir()), xBefore);
    EXPECT_EQ(DirEntries(y_.Dir()), yBefore);
}

// Each folder that disagrees is counted; one folder alone reads as before.
TEST_F(PooledHistory, EveryFolderThatDisagreesIsCounted) {
    x_.Write("PlayerDate.ini", "[Participant]\r\nA=999\r\nB=-1010\r\nd=10\r\n\r\n");
    const LedgerHistory pooled = ReadLedgerHistories({x_.Dir(), y_.Dir()});
    EXPECT_EQ(RowsOf(pooled, Period::AllTime()).front(),
              "1|A|2|1300|2|1.50|2003/11/08|" + Name(x_) + ": 差 -1 (総計 999) ほか 1 フォルダー");

    const LedgerHistory one = ReadLedgerHistories({x_.Dir()});
    EXPECT_TRUE(one.Folders().empty());
    EXPECT_EQ(RowsOf(one, Period::AllTime()).front(),
              "1|A|1|1000|1|1.00|2003/11/08|差 -1 (総計 999)");
}

// Two tables started their evenings at the same minute: each evening's games
// are its own folder's, and a player's evenings are those of both.
TEST_F(PooledHistory, AnEveningsGamesAreThoseOfItsFolder) {
    const std::string key = "2003/11/08_9:05_Back";
    y_.Write("Day.ini", "[" + key + "]\r\nA=200\r\nC=-200\r\n\r\n");
    y_.Write("Games.csv", GamesRecordHeader() + GameRecordLine(Game(key, {"C", "A", "D", "E"},
                                                                    {50000, 25000, 15000, 10000})));
    const LedgerHistory history = ReadLedgerHistories({x_.Dir(), y_.Dir()});
    std::vector<std::string> evenings;
    for (const PlayerEvening& evening : EveningsOfPlayer(history, Period::AllTime(), 0)) {
        std::string line =
            std::to_string(evening.run->folder) + " " + std::to_string(evening.amount) + ":";
        for (const GameOnRecord* game : GamesOfRun(history, *evening.run))
            line += " " + history.Players()[game->players[0]].name;
        evenings.push_back(line);
    }
    ASSERT_EQ(history.Players()[0].name, "A");
    EXPECT_EQ(evenings, (std::vector<std::string>{"0 1000: A", "1 200: C"}));
}

TEST_F(PooledHistory, AMissingFolderIsAnError) {
    EXPECT_THROW(ReadLedgerHistories({x_.Dir(), y_.File("gone")}), DataFolderError);
}

// A folder given again under any spelling is read once: the figures are
// those of the folders given once, and the notes say which was left out.
TEST_F(PooledHistory, AFolderGivenAgainIsReadOnce) {
    std::filesystem::create_symlink(Name(x_), y_.File("x-link"));
    const std::vector<std::string> once = {Name(x_), Name(y_)};
    const std::string expected = "\n" + Name(y_) + ": ";
    struct Case {
        const char* what;
        std::string again;
    };
    const Case cases[] = {
        {"the same spelling", Name(x_)},
        {"a trailing slash", x_.Dir()},
        {"through \"..\"", Name(x_) + "/../" + Name(x_).substr(Name(x_).rfind('/') + 1)},
        {"through a link", y_.File("x-link")},
    };
    const LedgerHistory reference = ReadLedgerHistories(once);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LedgerHistory history = ReadLedgerHistories({Name(x_), Name(y_), c.again});
        EXPECT_EQ(RowsOf(history, Period::AllTime()), RowsOf(reference, Period::AllTime()));
        EXPECT_EQ(history.Folders().size(), 2u);
        EXPECT_EQ(DistinctFolders({Name(x_), Name(y_), c.again}), once);
        EXPECT_EQ(HistoryNotesLine(history).rfind("フォルダー " + c.again + " は " + Name(x_) +
                                                      " と同じフォルダーのため、一度だけ読みました",
                                                  0),
                  0u)
            << HistoryNotesLine(history);
    }
    // One folder given twice is one folder's history.
    const LedgerHistory single = ReadLedgerHistories({Name(x_), x_.Dir()});
    EXPECT_TRUE(single.Folders().empty());
    EXPECT_EQ(RowsOf(single, Period::AllTime()),
              RowsOf(ReadLedgerHistories({Name(x_)}), Period::AllTime()));
}

} // namespace
