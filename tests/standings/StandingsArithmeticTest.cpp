// The standings of small hand-made data folders: each case is the files, a
// period, and every row of the table as text (the CSV form of its cells)
// with the line that says what reading skipped.
#include "support/TestFiles.h"

#include "standings/core/RunningBalance.h"
#include "standings/core/StandingsTable.h"
#include "storage/Journal.h"
#include "storage/LedgerFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

using namespace ledger;
using namespace standings;

namespace {

// Runs small data folders through the whole reading path, from files on disk to the standings
// table and the line of notes, and compares both as text. Most of the checks are rows of kCases,
// which one parameterised test writes to a fresh temporary folder, reads and compares. Some cases
// add a journal, built by JournalHolding, to check which state of the files is shown. Separate
// tests cover the chart's running balances and their thinning, and folders in which files are
// missing or cannot be read.
const std::string kRules = "[Rule]\r\nRate=50\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n";

struct Case {
    const char* what;
    // Written to disk as it stands, so line ends, stray bytes and NUL blocks in a case reach the
    // reader unchanged.
    std::string day;
    // The recorded totals are compared with the sums from the day sheets, and the difference is
    // total minus sum: 90 recorded against 100 played gives 差 -10. A player without an entry shows
    // 未登録.
    std::string playerDate;
    // Limits which evenings make up the figures, but not the check against the totals: A has 1200
    // in 2003 and still reads 一致, because the recorded 1400 matches the sum over all evenings.
    Period period;
    // 順位|名前|参加回数|収支|平均|最高|最低|プラス率|最終参加|照合 (the
    // columns of the games on record are RankStatisticsTest's)
    std::vector<std::string> rows;
    // The complete line and not an extract; an empty string means that reading had nothing to
    // report.
    std::string notes;
    // Left out, no Ledger.journal is written at all, which differs from a journal that cannot be
    // read. The default lets most cases end at the notes.
    std::optional<std::string> journal = std::nullopt;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

// The rows stay in the order ComputeStandings gives, unlike in the games test, because the order
// and the shared ranks are part of what is checked.
std::vector<std::string> TableOf(const LedgerHistory& history, const Period& period) {
    std::vector<std::string> table;
    for (const StandingRow& row : ComputeStandings(history, period)) {
        std::string line;
        // A bar goes in front of each cell except the first column's. A games column is skipped
        // together with its bar, so no gap is left where those columns would stand.
        for (int column = 0; column < kStandingsColumnCount; ++column) {
            const auto which = static_cast<StandingsColumn>(column);
            if (!IsGamesColumn(which))
                line += (column > 0 ? "|" : "") + CellText(history, row, which, NumberStyle::Plain);
        }
        table.push_back(line);
    }
    return table;
}

// A booking's journal: each file's bytes before it, and what it wrote.
struct JournalledFile {
    std::string name;
    // No value means that the file did not exist before the booking, which is not the same as an
    // empty file.
    std::optional<std::string> before;
    std::string after;
};

// The earlier content goes into an entry twice: once as the state to recognise the file by, and
// once as the bytes from which the earlier state can be shown. The later content is given only as
// a state.
std::string JournalHolding(const std::vector<JournalledFile>& files) {
    Journal journal{LedgerOperation::BookGame, 0, {}};
    for (const JournalledFile& file : files)
        journal.entries.push_back(
            {file.name, FileState::Of(file.before), FileState::Existing(file.after), file.before});
    return EncodeJournal(journal);
}

// Three evenings over two years; B misses the second.
const std::string kThreeRuns = "[2003/11/08_9:05_Back]\r\nA=1500\r\nB=-500\r\nC=-1000\r\n\r\n"
                               "[2003/12/24_20:10_Back]\r\nA=-300\r\nC=300\r\n\r\n"
                               "[2004/01/02_13:40_Back]\r\nA=200\r\nB=700\r\nC=-900\r\n\r\n";
// These are the sums of kThreeRuns, so the check column reads 一致: A has 1500 - 300 + 200 = 1400, B
// has -500 + 700 = 200, and C has -1000 + 300 - 900 = -1600. Change both constants together.
const std::string kThreeTotals = kRules + "[Participant]\r\nA=1400\r\nB=200\r\nC=-1600\r\n\r\n";

// `runs` day sheets on one date; each player wins 1 in the first `wins` of
// them and loses 1 in the rest.
std::string ManyRuns(int runs, const std::vector<std::pair<std::string, int>>& players) {
    std::string day;
    for (int run = 0; run < runs; ++run) {
        // The time advances by a minute per run and starts again after 1440 runs, so run 1440 is
        // at 0:00 like run 0. The run number at the end keeps the section names distinct; without
        // it the repeated sections would be read only once.
        day += "[2003/11/10_" + std::to_string(run / 60 % 24) + ":" + (run % 60 < 10 ? "0" : "") +
               std::to_string(run % 60) + "_Back" + std::to_string(run) + "]\r\n";
        // A player's balance comes to wins minus losses, or 2 * wins - runs: 1999 wins in 2000
        // runs give 1998.
        for (const auto& [name, wins] : players)
            day += name + (run < wins ? "=1\r\n" : "=-1\r\n");
        day += "\r\n";
    }
    return day;
}

// Averages are rounded to whole numbers: 1400 / 3 gives 467, -1600 / 3 gives -533 and 101 / 2
// gives 51. Equal balances share a rank and the next rank is skipped, as in 1, 1, 3. プラス率 is held
// back from the ends: 1999 of 2000 is 99.95% but shows 99.9%, and 1 of 2000 is 0.05% but shows
// 0.1%. In the 32-bit case two runs of 2147483647 sum to 4294967294, so the sums need a wider type
// than the single values.
const Case kCases[] = {
    {"all time, a player missing from a run",
     kThreeRuns,
     kThreeTotals,
     Period::AllTime(),
     {"1|A|3|1400|467|1500|-300|66.7%|2004/01/02|一致",
      "2|B|2|200|100|700|-500|50.0%|2004/01/02|一致",
      "3|C|3|-1600|-533|300|-1000|33.3%|2004/01/02|一致"},
     ""},
    {"a year",
     kThreeRuns,
     kThreeTotals,
     Period::Year(2003),
     {"1|A|2|1200|600|1500|-300|50.0%|2003/12/24|一致",
      "2|B|1|-500|-500|-500|-500|0.0%|2003/11/08|一致",
      "3|C|2|-700|-350|300|-1000|50.0%|2003/12/24|一致"},
     ""},
    {"a month without B",
     kThreeRuns,
     kThreeTotals,
     Period::Month(2003, 12),
     {"1|C|1|300|300|300|300|100.0%|2003/12/24|一致",
      "2|A|1|-300|-300|-300|-300|0.0%|2003/12/24|一致"},
     ""},
    {"a range across the new year, both ends inclusive",
     kThreeRuns,
     kThreeTotals,
     Period::Range(CalendarDate{2003, 12, 24}, CalendarDate{2004, 1, 2}),
     {"1|B|1|700|700|700|700|100.0%|2004/01/02|一致",
      "2|A|2|-100|-50|200|-300|50.0%|2004/01/02|一致",
      "3|C|2|-600|-300|300|-900|50.0%|2004/01/02|一致"},
     ""},
    {"an open range",
     kThreeRuns,
     kThreeTotals,
     Period::Range(CalendarDate{2004, 1, 1}, std::nullopt),
     {"1|B|1|700|700|700|700|100.0%|2004/01/02|一致",
      "2|A|1|200|200|200|200|100.0%|2004/01/02|一致",
      "3|C|1|-900|-900|-900|-900|0.0%|2004/01/02|一致"},
     ""},
    {"a period without runs", kThreeRuns, kThreeTotals, Period::Year(1999), {}, ""},
    {"equal totals share a rank, names in order; a participant who never played",
     "[2003/11/08_9:05_Back]\r\nb=100\r\na=100\r\nc=-200\r\n\r\n",
     kRules + "[Participant]\r\na=100\r\nb=100\r\nc=-200\r\nd=0\r\n\r\n",
     Period::AllTime(),
     {"1|a|1|100|100|100|100|100.0%|2003/11/08|一致",
      "1|b|1|100|100|100|100|100.0%|2003/11/08|一致", "3|d|0|0||||||一致",
      "4|c|1|-200|-200|-200|-200|0.0%|2003/11/08|一致"},
     ""},
    {"a section without a readable date counts in all time, under 日付不明",
     "[2003/11/08_9:05_Back]\r\nA=100\r\n\r\n[2003/02/29_9:05_Back]\r\nA=50\r\n\r\n"
     "[Notes]\r\nA=7\r\n\r\n",
     kRules + "[Participant]\r\nA=157\r\n\r\n",
     Period::AllTime(),
     {"1|A|3|157|52|100|7|100.0%|2003/11/08|一致"},
     "読めなかったもの: Day.ini のセクション名の日付 2 件 (「日付不明」に入れました)"},
    {"日付不明 alone",
     "[2003/11/08_9:05_Back]\r\nA=100\r\n\r\n[Notes]\r\nA=7\r\n\r\n",
     kRules + "[Participant]\r\nA=107\r\n\r\n",
     Period::Undated(),
     {"1|A|1|7|7|7|7|100.0%||一致"},
     "読めなかったもの: Day.ini のセクション名の日付 1 件 (「日付不明」に入れました)"},
    {"a dated period leaves undated runs out",
     "[2003/11/08_9:05_Back]\r\nA=100\r\n\r\n[Notes]\r\nA=7\r\n\r\n",
     kRules + "[Participant]\r\nA=107\r\n\r\n",
     Period::Year(2003),
     {"1|A|1|100|100|100|100|100.0%|2003/11/08|一致"},
     "読めなかったもの: Day.ini のセクション名の日付 1 件 (「日付不明」に入れました)"},
    {"sums past 32 bits",
     "[2003/11/08_9:05_Back]\r\nA=2147483647\r\nB=-2147483648\r\n\r\n"
     "[2003/11/09_9:05_Back]\r\nA=2147483647\r\nB=-2147483648\r\n\r\n",
     kRules + "[Participant]\r\nA=-2\r\nB=0\r\n\r\n",
     Period::AllTime(),
     {"1|A|2|4294967294|2147483647|2147483647|2147483647|100.0%|2003/11/09|差 -4294967296 (総計 "
      "-2)",
      "2|B|2|-4294967296|-2147483648|-2147483648|-2147483648|0.0%|2003/11/09|差 +4294967296 (総計 "
      "0)"},
     ""},
    {"totals that differ, a player who is no participant, a total that is no integer",
     "[2003/11/08_9:05_Back]\r\nA=100\r\nB=-50\r\nC=-50\r\n\r\n",
     kRules + "[Participant]\r\nA=90\r\nC=12,850\r\n\r\n",
     Period::AllTime(),
     {"1|A|1|100|100|100|100|100.0%|2003/11/08|差 -10 (総計 90)",
      "2|B|1|-50|-50|-50|-50|0.0%|2003/11/08|未登録",
      "2|C|1|-50|-50|-50|-50|0.0%|2003/11/08|総計が整数でない"},
     "読めなかったもの: PlayerDate.ini の整数でない値 1 件"},
    {"names match without regard to ASCII case; the last line of a name counts",
     "[2003/11/08_9:05_Back]\r\nabc=100\r\nABC=300\r\n\r\n[2003/11/"
     "09_9:05_Back]\r\nAbc=-100\r\n\r\n",
     kRules + "[Participant]\r\nAbc=200\r\n\r\n",
     Period::AllTime(),
     {"1|Abc|2|200|100|300|-100|50.0%|2003/11/09|一致"},
     "読めなかったもの: セクション内で同じ名前の行 1 件 (最後の行を読みました)"},
    {"a repeated section is read once, as a lookup finds it",
     "[2003/11/08_9:05_Back]\r\nA=100\r\n\r\n[2003/11/08_9:05_back]\r\nA=300\r\n\r\n",
     kRules + "[Participant]\r\nA=300\r\n\r\n",
     Period::AllTime(),
     {"1|A|1|300|300|300|300|100.0%|2003/11/08|一致"},
     "読めなかったもの: 同じ名前のセクション 1 件 (最後のものを読みました)"},
    {"damage: a byte-order mark, a NUL block, values that are no integer, a bare line",
     std::string("\xEF\xBB\xBF[2003/11/08_9:05_Back]\r\nA=100\r\nB=12,850\r\nstray\r\n") +
         std::string(4096, '\0') + "[2003/11/09_9:05_Back]\r\nA=1\r\nB=\xEF\xBC\x95\r\n\r\n",
     kRules + "[Participant]\r\nA=101\r\n\r\n",
     Period::AllTime(),
     {"1|A|2|101|51|100|1|100.0%|2003/11/09|一致"},
     "読めなかったもの: Day.ini の先頭のバイト順マーク、Day.ini の NUL バイトの並び 1 か所、"
     "Day.ini の整数でない値 2 件、Day.ini の「名前=値」でない行 1 件"},
    {"a journal: the files as they were before the change",
     kThreeRuns + "[2004/01/03_10:00_Back]\r\nA=5000\r\nB=-5000\r\n\r\n",
     kRules + "[Participant]\r\nA=6400\r\nB=-4800\r\nC=-1600\r\n\r\n",
     Period::AllTime(),
     {"1|A|3|1400|467|1500|-300|66.7%|2004/01/02|一致",
      "2|B|2|200|100|700|-500|50.0%|2004/01/02|一致",
      "3|C|3|-1600|-533|300|-1000|33.3%|2004/01/02|一致"},
     "Ledger.journal があるため、記録中の変更の前の状態を表示しています。",
     JournalHolding({{"Day.ini", kThreeRuns,
                      kThreeRuns + "[2004/01/03_10:00_Back]\r\nA=5000\r\nB=-5000\r\n\r\n"},
                     {"PlayerDate.ini", kThreeTotals,
                      kRules + "[Participant]\r\nA=6400\r\nB=-4800\r\nC=-1600\r\n\r\n"}})},
    {"a journal holding one file: the other as it is on disk",
     kThreeRuns + "[2004/01/03_10:00_Back]\r\nA=5000\r\n\r\n",
     kRules + "[Participant]\r\nA=1\r\n\r\n",
     Period::AllTime(),
     {"1|A|3|1400|467|1500|-300|66.7%|2004/01/02|差 -1399 (総計 1)",
      "2|B|2|200|100|700|-500|50.0%|2004/01/02|未登録",
      "3|C|3|-1600|-533|300|-1000|33.3%|2004/01/02|未登録"},
     "Ledger.journal があるため、記録中の変更の前の状態を表示しています。",
     JournalHolding(
         {{"Day.ini", kThreeRuns, kThreeRuns + "[2004/01/03_10:00_Back]\r\nA=5000\r\n\r\n"}})},
    {"a journal from before the first game: no Day.ini then",
     "[2003/11/08_9:05_Back]\r\nA=100\r\n\r\n",
     kRules + "[Participant]\r\nA=0\r\n\r\n",
     Period::AllTime(),
     {"1|A|0|0||||||一致"},
     "Ledger.journal があるため、記録中の変更の前の状態を表示しています。",
     JournalHolding({{"Day.ini", std::nullopt, "[2003/11/08_9:05_Back]\r\nA=100\r\n\r\n"}})},
    {"a stale journal (six later games since): the files as they are, and said so",
     "[2003/11/08_9:05_Back]\r\nA=100\r\n\r\n",
     kRules + "[Participant]\r\nA=100\r\n\r\n",
     Period::AllTime(),
     {"1|A|1|100|100|100|100|100.0%|2003/11/08|一致"},
     "読めなかったもの: Ledger.journal "
     "(いまのファイルに合わないため、ファイルをそのまま表示しています)",
     JournalHolding({{"Day.ini", std::nullopt, "[2003/11/08_9:05_Back]\r\nA=40\r\n\r\n"}})},
    {"a torn journal: the files as they are, and said so",
     "[2003/11/08_9:05_Back]\r\nA=100\r\n\r\n",
     kRules + "[Participant]\r\nA=100\r\n\r\n",
     Period::AllTime(),
     {"1|A|1|100|100|100|100|100.0%|2003/11/08|一致"},
     "読めなかったもの: Ledger.journal (読めないため、ファイルをそのまま表示しています)",
     JournalHolding({{"Day.ini", kThreeRuns, "x"}}).substr(0, 40)},
    {"a second [Participant] section: the one read, as jansettle reads it, and said so",
     "[2003/11/08_9:05_Back]\r\nA=100\r\nB=-100\r\n\r\n",
     kRules + "[Participant]\r\nA=100\r\n\r\n[Participant]\r\nB=-100\r\n\r\n",
     Period::AllTime(),
     {"1|A|1|100|100|100|100|100.0%|2003/11/08|未登録",
      "2|B|1|-100|-100|-100|-100|0.0%|2003/11/08|一致"},
     "読めなかったもの: PlayerDate.ini の前にある [Participant] セクション 1 件 "
     "(同じ名前のセクションが後にあるため、その参加者と総計は表にありません)"},
    {"プラス率 near the ends: 100.0 % and 0.0 % only for every run and none",
     ManyRuns(2000, {{"A", 1999}, {"B", 1}, {"C", 2000}, {"D", 0}}),
     kRules + "[Participant]\r\nA=1998\r\nB=-1998\r\nC=2000\r\nD=-2000\r\n\r\n",
     Period::AllTime(),
     {"1|C|2000|2000|1|1|1|100.0%|2003/11/10|一致", "2|A|2000|1998|1|1|-1|99.9%|2003/11/10|一致",
      "3|B|2000|-1998|-1|1|-1|0.1%|2003/11/10|一致",
      "4|D|2000|-2000|-1|-1|-1|0.0%|2003/11/10|一致"},
     ""},
};

class StandingsArithmetic : public testing::TestWithParam<Case> {};

// Each case gets its own folder, so no file or journal passes from one case to the next.
TEST_P(StandingsArithmetic, GivesTheTableAndSaysWhatItSkipped) {
    const Case& c = GetParam();
    TempDir dir;
    dir.Write("Day.ini", c.day);
    // Written for each case, even where the totals do not matter, because a missing PlayerDate.ini
    // would add its own sentence to the notes.
    dir.Write("PlayerDate.ini", c.playerDate);
    if (c.journal)
        dir.Write("Ledger.journal", *c.journal);
    // Taken after the last write and before the first read, so that any file created or removed by
    // reading shows up as a difference.
    const std::vector<std::string> before = DirEntries(dir.Dir());

    const LedgerHistory history = ReadLedgerHistory(ReadLedgerFolder(dir.Dir()));
    EXPECT_EQ(TableOf(history, c.period), c.rows) << c.what;
    EXPECT_EQ(ReadNotesLine(history.Notes()), c.notes) << c.what;
    // Read-only: the folder holds what it held, byte for byte.
    EXPECT_EQ(DirEntries(dir.Dir()), before);
    // The journal cases show an earlier state of Day.ini. Comparing the bytes makes sure that this
    // state is only displayed and not written back to disk.
    EXPECT_EQ(dir.Read("Day.ini"), c.day);
}

INSTANTIATE_TEST_SUITE_P(Ledgers, StandingsArithmetic, testing::ValuesIn(kCases));

// The chart's lines: the balance at the end of each day played, per player.
TEST(RunningBalance, EndsEachDayPlayedAtTheTableBalance) {
    TempDir dir;
    // Two runs on one day make a single point: A ends 2003/11/08 at 100 + 50 = 150 and 2003/11/10
    // at 120. The day between gets no point. The [Notes] section has no date and therefore no
    // place on the time axis, so its 1 is not in the 120.
    dir.Write("Day.ini", "[2003/11/08_9:05_Back]\r\nA=100\r\nB=-100\r\n\r\n"
                         "[2003/11/08_21:00_Back]\r\nA=50\r\n\r\n"
                         "[2003/11/10_9:05_Back]\r\nA=-30\r\nB=30\r\n\r\n[Notes]\r\nA=1\r\n\r\n");
    const LedgerHistory history = ReadLedgerHistory(ReadLedgerFolder(dir.Dir()));
    const long long day = DaysSinceEpoch({2003, 11, 8});
    const std::vector<BalanceLine> lines = RunningBalances(history, Period::AllTime());
    // Has to stop the test on failure, since the next lines index both entries.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<BalancePoint>{{day, 150}, {day + 2, 120}}));
    EXPECT_EQ(lines[1].points, (std::vector<BalancePoint>{{day, -100}, {day + 2, -70}}));
    // Undated runs alone give no line at all, not a line without points.
    EXPECT_TRUE(RunningBalances(history, Period::Undated()).empty());
}

TEST(RunningBalance, ThinningKeepsEnds) {
    std::vector<BalancePoint> points;
    // Neighbouring days swing to opposite sides of zero by up to 6000, so a thinning that simply
    // took every n-th point would lose peaks. The added day number makes the lowest and the
    // highest balance unique.
    for (long long day = 0; day < 10000; ++day)
        points.push_back({day, (day % 7) * (day % 2 == 0 ? 1 : -1) * 1000 + day});
    const std::vector<BalancePoint> thin = ThinOut(points, 100);
    // The limit is four points for each of the 100 asked for, far below the 10000 put in.
    EXPECT_LE(thin.size(), 400u);
    EXPECT_EQ(thin.front(), points.front());
    EXPECT_EQ(thin.back(), points.back());
    EXPECT_TRUE(
        std::is_sorted(thin.begin(), thin.end(), [](auto& a, auto& b) { return a.day < b.day; }));
    // Every span's extremes stay: the thinned line reaches the same heights.
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(), [](auto& a, auto& b) { return a.balance < b.balance; });
    // The extremes lie away from the ends, so keeping the first and last point is not enough: the
    // lowest is -5987 on day 13, the highest 15988 on day 9988.
    EXPECT_NE(std::find(thin.begin(), thin.end(), *low), thin.end());
    EXPECT_NE(std::find(thin.begin(), thin.end(), *high), thin.end());
}

TEST(LedgerFolder, MissingFolderOrNoFolderIsAnError) {
    TempDir dir;
    dir.Write("file", "x");
    // A path that is no folder throws, while a folder that exists without usable data is reported
    // through the notes, as the next test shows.
    EXPECT_THROW(ReadLedgerFolder(dir.File("missing")), DataFolderError);
    EXPECT_THROW(ReadLedgerFolder(dir.File("file")), DataFolderError);
}

// A folder that holds no data, or not all of it: an empty or short table that
// says why. Only Day.ini missing is a folder where nothing was played yet.
TEST(LedgerFolder, WhatIsMissingIsSaid) {
    // The flags say what to create in the folder. dayIsFolder and day exclude each other, because
    // both would use the name Day.ini.
    struct Shape {
        const char* what;
        bool dayIsFolder;
        bool day;
        bool playerDate;
        std::string notes; // {Day.ini}: the path of Day.ini
    };
    const Shape shapes[] = {
        {"no data files", false, false, false,
         "このフォルダーには Day.ini も PlayerDate.ini もありません。jansettle "
         "のデータフォルダーを開いてください。"},
        {"a folder named Day.ini", true, false, true,
         "読めなかったもの: Day.ini (ファイル {Day.ini} はフォルダーです)"},
        {"a folder named Day.ini, no PlayerDate.ini", true, false, false,
         "PlayerDate.ini がないため、参加者と総計はありません。読めなかったもの: Day.ini "
         "(ファイル {Day.ini} はフォルダーです)"},
        {"no PlayerDate.ini", false, true, false,
         "PlayerDate.ini がないため、参加者と総計はありません。"},
        {"nothing played yet", false, false, true, ""},
    };
    for (const Shape& shape : shapes) {
        // Created inside the loop, so that one shape's files are gone before the next shape is set
        // up.
        TempDir dir;
        if (shape.dayIsFolder) {
            ASSERT_EQ(mkdir(dir.File("Day.ini").c_str(), 0755), 0);
        }
        if (shape.day)
            dir.Write("Day.ini", "[2003/11/08_9:05_Back]\r\nA=100\r\n\r\n");
        if (shape.playerDate)
            dir.Write("PlayerDate.ini", kRules + "[Participant]\r\nA=0\r\n\r\n");
        std::string notes = shape.notes;
        // The temporary folder's path is known only at run time, so the expected text carries a
        // placeholder. The 9 is the length of {Day.ini} with its braces; shapes without the
        // placeholder are left as they are.
        if (const std::size_t at = notes.find("{Day.ini}"); at != std::string::npos)
            notes.replace(at, 9, dir.File("Day.ini"));
        EXPECT_EQ(ReadNotesLine(ReadLedgerHistory(ReadLedgerFolder(dir.Dir())).Notes()), notes)
            << shape.what;
    }
}

TEST(LedgerFolder, AFileThatCannotBeReadIsSaidAndTheOtherShown) {
    TempDir dir;
    // A FIFO exists under the right name but is no regular file. A plain blocking open for reading
    // would wait for a writer and hang the test, so the reader has to report it without waiting.
    ASSERT_EQ(mkfifo(dir.File("Day.ini").c_str(), 0644), 0);
    dir.Write("PlayerDate.ini", kRules + "[Participant]\r\nA=5\r\n\r\n");
    const LedgerHistory history = ReadLedgerHistory(ReadLedgerFolder(dir.Dir()));
    // With no day sheet read, A's sum is 0 against a recorded total of 5, hence +5. The
    // participant still gets a row, with the figures that need a run left empty.
    EXPECT_EQ(TableOf(history, Period::AllTime()),
              (std::vector<std::string>{"1|A|0|0||||||差 +5 (総計 5)"}));
    EXPECT_EQ(ReadNotesLine(history.Notes()),
              "読めなかったもの: Day.ini (ファイル " + dir.File("Day.ini") + " は開けません)");
}

} // namespace
