// The columns of the games on record against small hand-made records: each
// case is a period and every row's games cells; ranks as recorded (a tie is
// not ranked again), a game below 0 points, evenings without games.
#include "support/RecordedGames.h"
#include "support/TestFiles.h"

#include "standings/core/StandingsTable.h"
#include "storage/GamesRecord.h"
#include "storage/Journal.h"
#include "storage/LedgerFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace ledger;
using namespace standings;

namespace {

// Writes hand-made day sheets and game lines into a temporary folder, reads that folder back as a
// history, and compares the columns of the games on record with expected text. The two file
// contents meet through shared section keys: a game counts for the evening whose key it carries,
// and the date in the key decides which periods include it. GamesTableOf flattens the computed
// rows into one line per player for comparison. Later tests reuse single games by their index in
// kGames, so the order of that list matters. The last tests cover a folder without a record,
// damaged lines and a booking still in progress.
struct Seat {
    const char* name;
    std::int32_t points;
    std::int32_t rank;
};

// The rank is passed in and not worked out from the points, which is what lets a case record a tie
// in either order. The two zeros fill seat fields that the expected cells here do not depend on.
RecordedGame Game(const std::string& key, std::int32_t number, const std::array<Seat, 4>& seats) {
    RecordedGame game = RecordedGameOn(key, number);
    for (std::size_t i = 0; i < seats.size(); ++i)
        game.seats[i] = {seats[i].name, seats[i].points, 0, seats[i].rank, 0};
    return game;
}

// Each key serves twice, as a section name in Day.ini and as the day sheet of a game, so both uses
// must keep the same spelling. No game in kGames uses kBeforeRecord, which makes 2026/02/07 the
// first date on record.
const std::string kBeforeRecord = "2026/01/10_19:00_Back";
const std::string kThreeGames = "2026/02/07_19:00_Back";
const std::string kBelowZero = "2026/04/04_19:00_Back";
const std::string kNextYear = "2027/03/01_19:00_Back";

// E plays only the evening before the record began.
const std::string kDay = "[" + kBeforeRecord + "]\r\nA=100\r\nB=50\r\nE=-150\r\n\r\n" + //
                         "[" + kThreeGames + "]\r\nA=300\r\nB=100\r\nC=-100\r\nD=-300\r\n\r\n" +
                         "[" + kBelowZero + "]\r\nA=200\r\nB=0\r\nC=0\r\nD=-200\r\n\r\n" + "[" +
                         kNextYear + "]\r\nA=50\r\nB=150\r\nC=-50\r\nD=-150\r\n\r\n";

// Tests below pick games by position: 0 for the journal test, 3 and 4 for the damaged lines.
// Insert new games at the end, or adjust those indexes.
const std::vector<RecordedGame> kGames = {
    Game(kThreeGames, 1, {{{"A", 42300, 1}, {"B", 31000, 2}, {"C", 18200, 3}, {"D", 8500, 4}}}),
    // A and B tie at 30000: the rank recorded stands (B 2nd, A 3rd).
    Game(kThreeGames, 2, {{{"A", 30000, 3}, {"B", 30000, 2}, {"C", 45000, 1}, {"D", -5000, 4}}}),
    Game(kThreeGames, 3, {{{"A", 25000, 2}, {"B", 15000, 3}, {"C", 10000, 4}, {"D", 50000, 1}}}),
    Game(kBelowZero, 1, {{{"A", 50000, 1}, {"B", 30000, 2}, {"C", 22500, 3}, {"D", -2500, 4}}}),
    Game(kNextYear, 1, {{{"A", 30000, 2}, {"B", 40000, 1}, {"C", 20000, 3}, {"D", 10000, 4}}}),
};

// Nothing is put between the lines, so each GameRecordLine has to bring its own line end.
std::string RecordOf(const std::vector<RecordedGame>& games) {
    std::string bytes = GamesRecordHeader();
    for (const RecordedGame& game : games)
        bytes += GameRecordLine(game);
    return bytes;
}

// 名前|対局数|平均順位|1位率|2位率|3位率|4位率|連対率|飛び率|平均素点|最高素点, by name.
std::vector<std::string> GamesTableOf(const LedgerHistory& history, const Period& period) {
    std::vector<std::string> table;
    for (const StandingRow& row : ComputeStandings(history, period)) {
        std::string line = CellText(history, row, StandingsColumn::Name, NumberStyle::Plain);
        // An empty cell still adds its bar, so a player without games shows as the name followed
        // by ten bars.
        for (int column = 0; column < kStandingsColumnCount; ++column) {
            const auto which = static_cast<StandingsColumn>(column);
            if (IsGamesColumn(which))
                line += "|" + CellText(history, row, which, NumberStyle::Plain);
        }
        table.push_back(line);
    }
    // ComputeStandings orders rows by money, which is not under test here. Sorting the lines,
    // which start with the name, keeps the expected rows independent of the balances.
    std::sort(table.begin(), table.end());
    return table;
}

struct Case {
    const char* what;
    Period period;
    std::vector<std::string> rows;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's description
// instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

// Worked example for A in February: ranks 1, 3 and 2 give a mean of 2.00, and 42300 + 30000 +
// 25000 = 97300 over 3 games gives 32433. D over all time is below 0 in two of five games (-5000
// and -2500), hence 40.0%. January lists only A, B and E because C and D have no line in that
// evening.
const Case kCases[] = {
    {"all time: the evening before the record counts in the money columns only",
     Period::AllTime(),
     {"A|5|1.80|40.0%|40.0%|20.0%|0.0%|80.0%|0.0%|35460|50000",
      "B|5|2.00|20.0%|60.0%|20.0%|0.0%|80.0%|0.0%|29200|40000",
      "C|5|2.80|20.0%|0.0%|60.0%|20.0%|20.0%|0.0%|23140|45000",
      "D|5|3.40|20.0%|0.0%|0.0%|80.0%|20.0%|40.0%|12200|50000", "E||||||||||"}},
    {"one evening of three games: thirds rounded, a tie as recorded",
     Period::Month(2026, 2),
     {"A|3|2.00|33.3%|33.3%|33.3%|0.0%|66.7%|0.0%|32433|42300",
      "B|3|2.33|0.0%|66.7%|33.3%|0.0%|66.7%|0.0%|25333|31000",
      "C|3|2.67|33.3%|0.0%|33.3%|33.3%|33.3%|0.0%|24400|45000",
      "D|3|3.00|33.3%|0.0%|0.0%|66.7%|33.3%|33.3%|17833|50000"}},
    {"a game below 0 points: 飛び率, a mean and a best below 0",
     Period::Month(2026, 4),
     {"A|1|1.00|100.0%|0.0%|0.0%|0.0%|100.0%|0.0%|50000|50000",
      "B|1|2.00|0.0%|100.0%|0.0%|0.0%|100.0%|0.0%|30000|30000",
      "C|1|3.00|0.0%|0.0%|100.0%|0.0%|0.0%|0.0%|22500|22500",
      "D|1|4.00|0.0%|0.0%|0.0%|100.0%|0.0%|100.0%|-2500|-2500"}},
    {"an evening without games: empty cells, not 0",
     Period::Month(2026, 1),
     {"A||||||||||", "B||||||||||", "E||||||||||"}},
    {"a year leaves the other year's games out",
     Period::Year(2027),
     {"A|1|2.00|0.0%|100.0%|0.0%|0.0%|100.0%|0.0%|30000|30000",
      "B|1|1.00|100.0%|0.0%|0.0%|0.0%|100.0%|0.0%|40000|40000",
      "C|1|3.00|0.0%|0.0%|100.0%|0.0%|0.0%|0.0%|20000|20000",
      "D|1|4.00|0.0%|0.0%|0.0%|100.0%|0.0%|0.0%|10000|10000"}},
    {"日付不明 has no games", Period::Undated(), {}},
};

class RankStatisticsTable : public testing::TestWithParam<Case> {};

TEST_P(RankStatisticsTable, FromTheRecordAsRecorded) {
    const Case& c = GetParam();
    TempDir dir;
    dir.Write("Day.ini", kDay);
    dir.Write("Games.csv", RecordOf(kGames));
    const LedgerHistory history = ReadLedgerHistory(ReadLedgerFolder(dir.Dir()));
    EXPECT_EQ(GamesTableOf(history, c.period), c.rows) << c.what;
    // This line describes the whole history and not the period, so the same text is expected for
    // each case.
    EXPECT_EQ(GamesOnRecordLine(history), "対局の記録 (Games.csv) は 2026/02/07 からです: "
                                          "それより前の回は収支の列にだけ入っています。");
}

INSTANTIATE_TEST_SUITE_P(Records, RankStatisticsTable, testing::ValuesIn(kCases));

// The four players of the April evening keep their rows although their games cells are empty. The
// note appears because only Day.ini is written.
TEST(RankStatistics, AFolderWithoutARecordSaysSoAndLeavesTheColumnsEmpty) {
    TempDir dir;
    dir.Write("Day.ini", kDay);
    const LedgerHistory history = ReadLedgerHistory(ReadLedgerFolder(dir.Dir()));
    EXPECT_EQ(
        GamesTableOf(history, Period::Month(2026, 4)),
        (std::vector<std::string>{"A||||||||||", "B||||||||||", "C||||||||||", "D||||||||||"}));
    EXPECT_EQ(GamesOnRecordLine(history),
              "対局の記録 (Games.csv) はありません: 対局数から最高素点までの列は空です。");
    EXPECT_EQ(ReadNotesLine(history.Notes()),
              "PlayerDate.ini がないため、参加者と総計はありません。");
}

TEST(RankStatistics, LinesThatHoldNoGameAreCountedInTheNotes) {
    TempDir dir;
    dir.Write("Day.ini", kDay);
    // The cut line stands between two good ones, so the expected row also shows that reading goes
    // on after it: A has 50000 and 30000, a mean of 40000, with ranks 1 and 2 averaging 1.50.
    dir.Write("Games.csv", RecordOf({kGames[3]}) + "2026/04/04_19:00_Back,2,cut short\r\n" +
                               GameRecordLine(kGames[4]) + "not,a,game\r\n");
    const LedgerHistory history = ReadLedgerHistory(ReadLedgerFolder(dir.Dir()));
    EXPECT_EQ(GamesTableOf(history, Period::AllTime())[0],
              "A|2|1.50|50.0%|50.0%|0.0%|0.0%|100.0%|0.0%|40000|50000");
    // Searched for as a part of the text, since the missing PlayerDate.ini adds a note of its own.
    EXPECT_NE(ReadNotesLine(history.Notes()).find("Games.csv の対局として読めない行 2 件"),
              std::string::npos)
        << ReadNotesLine(history.Notes());
}

// A booking in progress (its journal present) is shown as before it, the
// record too: the games added at the record's end are not counted.
TEST(RankStatistics, AGameBeingBookedIsNotCountedYet) {
    TempDir dir;
    const std::string dayBefore =
        "[" + kThreeGames + "]\r\nA=300\r\nB=100\r\nC=-100\r\nD=-300\r\n\r\n";
    const std::string dayAfter =
        dayBefore + "[" + kNextYear + "]\r\nA=50\r\nB=150\r\nC=-50\r\nD=-150\r\n\r\n";
    const std::string recordBefore = RecordOf({kGames[0]});
    const std::string added = GameRecordLine(kGames[4]);
    dir.Write("Day.ini", dayAfter);
    dir.Write("Games.csv", recordBefore + added);
    Journal journal{LedgerOperation::BookGame, 0, {}};
    journal.entries.push_back(
        {"Day.ini", FileState::Existing(dayBefore), FileState::Existing(dayAfter), dayBefore});
    // Day.ini is journalled with its full earlier content, the record only by its earlier length
    // and the line added behind it. Both entries have to agree with the bytes written above, or
    // the journal would not fit the files.
    journal.entries.push_back(EndChangeEntry("Games.csv", recordBefore.size(), "", added, 0));
    dir.Write("Ledger.journal", EncodeJournal(journal));
    const std::vector<std::string> before = DirEntries(dir.Dir());

    const LedgerHistory history = ReadLedgerHistory(ReadLedgerFolder(dir.Dir()));
    EXPECT_EQ(history.Notes().journal, JournalUse::BeforeChange);
    // Only the first game counts. With the added game A would show two games and a mean rank of
    // 1.50.
    EXPECT_EQ(GamesTableOf(history, Period::AllTime())[0],
              "A|1|1.00|100.0%|0.0%|0.0%|0.0%|100.0%|0.0%|42300|42300");
    EXPECT_EQ(DirEntries(dir.Dir()), before);
    EXPECT_EQ(dir.Read("Games.csv"), recordBefore + added);
}

} // namespace
