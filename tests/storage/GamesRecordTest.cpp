/*
 * Holds the writer of the games record to exact bytes and the reader to the games and the
 * skipped-line count it returns. A game is one CSV line in code page 932; a take-back is the same
 * line with a mark in front. The expected lines are spelled out by hand, so the writer is compared
 * with fixed bytes, and the reading tests cut, edit and join such lines. The last test reads one
 * record in several forms a spreadsheet can give it.
 */
#include "storage/GamesRecord.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

using namespace ledger;
using namespace platform;

namespace {

// 甲 乙 丙 丁 in code page 932.
const std::string kKou = "\x8D\x62", kOtsu = "\x89\xB3";

// The names cover the ways a field is written: plain, with a comma, with a quote, and one starting
// with "=", which gets no quotes.
RecordedGame Fixture() {
    RecordedGame game;
    game.daySheetKey = "2003/11/08_9:05_Back";
    game.number = 3;
    game.date = "2003/11/08";
    game.time = "9:41:07";
    // Five values but four fields in the line, because the second and third are joined as
    // "10000-20000".
    game.rules = {5, 10000, 20000, 30000, 100};
    game.seats = {{{kKou, 45200, 2, 1, 2850},
                   {"a,b", 30100, 0, 2, 500},
                   {"x\"y", 14700, -1, 3, -1250},
                   {"=SUM(1)", 10000, -1, 4, -2100}}};
    return game;
}

const std::string kFixtureLine =
    "2003/11/08_9:05_Back,3,2003/11/08,9:41:07,5,10000-20000,30000,100,"
    "\x8D\x62,45200,2,1,2850,\"a,b\",30100,0,2,500,\"x\"\"y\",14700,-1,3,-1250,"
    "=SUM(1),10000,-1,4,-2100\r\n";

TEST(GamesRecord, TheFilesBytesForAGame) {
    EXPECT_EQ(GameRecordLine(Fixture()), kFixtureLine);
    // The mark is one extra field in front; the rest is the game's line byte for byte, including
    // its CR LF.
    EXPECT_EQ(TakenBackRecordLine(Fixture()), "\x8E\xE6\x8F\xC1," + kFixtureLine);
    // The titles, code page 932, the first of them 本日分.
    EXPECT_TRUE(GamesRecordHeader().starts_with("\x96\x7B\x93\xFA\x95\xAA,"));
    EXPECT_EQ(GamesRecordHeader(),
              *Utf8ToCp932("本日分,半荘,日付,時刻,レート,ウマ,返し点,祝儀単価,"
                           "名前1,点数1,祝儀1,順位1,金額1,名前2,点数2,祝儀2,順位2,金額2,"
                           "名前3,点数3,祝儀3,順位3,金額3,名前4,点数4,祝儀4,順位4,金額4\r\n"));
}

TEST(GamesRecord, EveryNameReadsBackAsBooked) {
    // No name may be altered to keep a spreadsheet from reading it as a formula, since each must
    // come back byte for byte. The name ending in CR checks that a CR inside a field is not taken
    // for part of the line's end.
    const std::string names[] = {kKou + kOtsu, "\x95\x5C",   "@SUM(1+1)",
                                 "+cmd|calc",  " padded ",   "\"",
                                 "\"\"",       "\"a",        "a\"",
                                 "\"a,\"b",    "trailing\r", ",",
                                 "\x81\x40",   "-1",         ""}; // 表 ends in "\"
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        RecordedGame game = Fixture();
        // A middle seat, so a name split wrongly would shift the fields of the seats after it.
        game.seats[1].name = name;
        const GamesRecordReading reading =
            ReadGamesRecord(GamesRecordHeader() + GameRecordLine(game));
        ASSERT_EQ(reading.games.size(), 1u);
        EXPECT_EQ(reading.games[0], game);
        EXPECT_EQ(reading.skippedLines, 0);
    }
}

// Lines that are not a game are skipped and counted, and the games around them
// still read.
TEST(GamesRecord, DamagedAndEditedLinesAreSkippedAndCounted) {
    const std::string line = kFixtureLine;
    // The first ",3," is the game number, right after the day-sheet key, so this is the same game
    // numbered 4.
    std::string second = line;
    second.replace(second.find(",3,"), 3, ",4,");
    const std::string lf = line.substr(0, line.size() - 2) + "\n";
    // Changes the first occurrence only. The text must occur in the line, because replace throws
    // when find returns npos.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string edited = line;
        edited.replace(edited.find(from), from.size(), to);
        return edited;
    };
    const std::string head = GamesRecordHeader();
    const std::string taken = TakenBackRecordLine(Fixture());
    const std::string bom = "\xEF\xBB\xBF";
    // Without its CR LF, so that the cases can add an end of their own: none, a lone CR or CR CR
    // LF.
    const std::string withoutEnd = line.substr(0, line.size() - 2);
    // Cut inside the quoted name "a,b", as a crash of an editor leaves it.
    const std::string cutInQuote = line.substr(0, line.find("a,b") + 2);
    std::string openTaken = taken;
    // Drops the closing quote, so the take-back line has an open field to its end.
    openTaken.replace(openTaken.find("\"a,b\""), 5, "\"a,b");
    struct Case {
        const char* what;
        // A std::string because one case contains a NUL byte. That case gives the length 5
        // explicitly, and its literal is in two pieces because "\050" would be read as a single
        // octal escape.
        std::string bytes;
        // In file order. A number is enough to tell the games apart, as the cases use only 3 and
        // 4.
        std::vector<int> numbers; // of the games read
        // Empty lines, lines of CRs alone and repeated titles are not counted here.
        int skipped;
    };
    // A quote left open ends with its line, so such damage costs one line and the next game still
    // reads. A byte-order mark is accepted once, at the very start; elsewhere it spoils the line
    // it precedes. A take-back still finds its game after a name was edited, removes just one of
    // two equal games, and counts as skipped when no game matches. The points 2147483648 are one
    // more than a signed 32-bit integer holds.
    const Case cases[] = {
        {"header only", head, {}, 0},
        {"no header, empty lines", "\r\n" + line + "\r\n\n" + second, {3, 4}, 0},
        {"lines ending in LF alone", head + lf + lf, {3, 3}, 0},
        {"the header again in the middle", head + line + head + second, {3, 4}, 0},
        {"cut short", head + line + second.substr(0, 40), {3}, 1},
        {"cut short after a quoted name", head + second + line.substr(0, 90), {4}, 1},
        {"cut short inside a quoted name", head + second + cutInQuote, {4}, 1},
        // The ledger puts CR LF after a last line left without its end.
        {"a line cut inside a quoted name, then the next game booked",
         head + second + cutInQuote + "\r\n" + line,
         {4, 3},
         1},
        {"a quote left open in a middle line",
         head + line + with("\"x\"\"y\"", "\"x\"\"y") + second + line,
         {3, 4, 3},
         1},
        {"a quote closed too early in a middle line",
         head + line + with("\"a,b\"", "\"a,b") + second,
         {3, 4},
         1},
        {"a quote left open in the first game line",
         with("\"x\"\"y\"", "\"x\"\"y") + line + second,
         {3, 4},
         1},
        {"a quote left open in a take-back line", head + line + openTaken, {3}, 1},
        {"a name holding a line break, which no name does: its two halves",
         head + with("a,b", "a\r\nb") + second,
         {4},
         2},
        {"lines ending in CR LF", head + line + second, {3, 4}, 0},
        {"lines ending in LF alone, the last without its end", head + lf + withoutEnd, {3, 3}, 0},
        {"the last line without its end", head + line + withoutEnd, {3, 3}, 0},
        {"the last line ending in a lone CR", head + line + withoutEnd + "\r", {3, 3}, 0},
        {"a lone CR, then the next game booked", head + withoutEnd + "\r\r\n" + second, {3, 4}, 0},
        {"lines ending in CR CR LF",
         head + withoutEnd + "\r\r\n" + withoutEnd + "\r\r\n",
         {3, 3},
         0},
        {"a line of CRs alone", head + line + "\r\r\n" + second, {3, 4}, 0},
        {"a byte-order mark before the titles", bom + head + line + second, {3, 4}, 0},
        {"a byte-order mark before a first game line", bom + line + second, {3, 4}, 0},
        {"a byte-order mark in the middle is no line start", head + line + bom + second, {3}, 1},
        {"two byte-order marks", bom + bom + line + second, {4}, 1},
        {"a field less", head + with(",100,", ",") + second, {4}, 1},
        {"a field more", head + with(",100,", ",100,1,") + second, {4}, 1},
        {"points that are no integer", head + with("45200", "\"45,200\"") + second, {4}, 1},
        {"points beyond 32 bits", head + with("45200", "2147483648") + second, {4}, 1},
        {"a rank of 5", head + with(",2,1,", ",2,5,") + second, {4}, 1},
        {"a game number of 0", head + with(",3,", ",0,") + second, {4}, 1},
        {"no uma pair", head + with("10000-20000", "10000") + second, {4}, 1},
        {"no day sheet", head + line.substr(20) + second, {4}, 1},
        {"a note glued to the line's start", head + "note" + line + second, {4}, 1},
        {"a date in another form", head + with(",2003/11/08,", ",2003-11-08,") + second, {4}, 1},
        {"a time without seconds", head + with(",9:41:07,", ",9:41,") + second, {4}, 1},
        {"a time of two-digit hours", head + with(",9:41:07,", ",19:41:07,") + second, {3, 4}, 0},
        {"a NUL byte in a number",
         head + with("2850", std::string("28\0"
                                         "50",
                                         5)),
         {},
         1},
        {"a note typed below", head + line + "合計\r\n", {3}, 1},
        {"a game taken back by its own line", head + line + second + taken, {4}, 0},
        {"a taken-back game edited meanwhile", head + with(kKou, "X") + taken, {}, 0},
        {"a take-back without its game", head + second + taken, {4}, 1},
        {"the later of two equal games taken back", head + line + line + taken, {3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GamesRecordReading reading = ReadGamesRecord(c.bytes);
        // Gathered so that a failure prints the whole list of numbers beside the expected one.
        std::vector<int> numbers;
        for (const RecordedGame& game : reading.games)
            numbers.push_back(game.number);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(reading.skippedLines, c.skipped);
    }
}

// ---- the record as a spreadsheet saves it again ----------------------------

// Names that make a spreadsheet quote (a comma, a quote) and one whose second
// byte is "\" (表), code page 932.
const std::string kSato = "\x8D\xB2\x93\xA1,\x88\xEA\x98\x59";              // 佐藤,一郎
// Its quotes come in the middle and at the end, so the written field ends in three quotes: a
// doubled one and the closing one.
const std::string kTanaka = "\x93\x63\x92\x86\"\x83\x57\x83\x87\x81\x5B\""; // 田中"ジョー"
const std::string kOmote = "\x95\x5C";                                      // 表

// Both games share the day sheet, date and rules; number, time and seats are left to the caller.
RecordedGame SavedGame(std::int32_t number, const std::string& time,
                       const std::array<RecordedSeat, 4>& seats) {
    RecordedGame game;
    game.daySheetKey = "2026/12/14_19:05_Back";
    game.number = number;
    game.date = "2026/12/14";
    game.time = time;
    game.rules = {50, 5000, 10000, 30000, 100};
    game.seats = seats;
    return game;
}

const RecordedGame kFirstSaved = SavedGame(1, "19:41:07",
                                           {{{kKou, 45200, 2, 1, 2850},
                                             {kSato, 30100, 0, 2, 500},
                                             {kTanaka, 14700, -1, 3, -1250},
                                             {kOmote, 10000, -1, 4, -2100}}});
// The same four names in other seats, so here the quoted names stand third and fourth instead of
// second and third.
const RecordedGame kSecondSaved = SavedGame(2, "20:02:55",
                                            {{{kOmote, 38000, 1, 1, 2400},
                                              {kKou, 27000, 0, 2, 350},
                                              {kTanaka, 20000, 0, 3, -800},
                                              {kSato, 15000, -1, 4, -1950}}});

// The two games' lines as a spreadsheet writes them, without their ends:
// quoted only where a field needs it, or every text cell quoted.
const std::string kFirstPlain =
    "2026/12/14_19:05_Back,1,2026/12/14,19:41:07,50,5000-10000,30000,100,"
    "\x8D\x62,45200,2,1,2850,\"\x8D\xB2\x93\xA1,\x88\xEA\x98\x59\",30100,0,2,500,"
    "\"\x93\x63\x92\x86\"\"\x83\x57\x83\x87\x81\x5B\"\"\",14700,-1,3,-1250,"
    "\x95\x5C,10000,-1,4,-2100";
const std::string kSecondPlain =
    "2026/12/14_19:05_Back,2,2026/12/14,20:02:55,50,5000-10000,30000,100,"
    "\x95\x5C,38000,1,1,2400,\x8D\x62,27000,0,2,350,"
    "\"\x93\x63\x92\x86\"\"\x83\x57\x83\x87\x81\x5B\"\"\",20000,0,3,-800,"
    "\"\x8D\xB2\x93\xA1,\x88\xEA\x98\x59\",15000,-1,4,-1950";
// Text cells are the key, date, time, uma pair and names; the remaining cells are numbers and stay
// bare. The reader must accept quotes around fields that the program itself writes without them.
const std::string kFirstQuoted =
    "\"2026/12/14_19:05_Back\",1,\"2026/12/14\",\"19:41:07\",50,\"5000-10000\",30000,100,"
    "\"\x8D\x62\",45200,2,1,2850,\"\x8D\xB2\x93\xA1,\x88\xEA\x98\x59\",30100,0,2,500,"
    "\"\x93\x63\x92\x86\"\"\x83\x57\x83\x87\x81\x5B\"\"\",14700,-1,3,-1250,"
    "\"\x95\x5C\",10000,-1,4,-2100";
const std::string kSecondQuoted =
    "\"2026/12/14_19:05_Back\",2,\"2026/12/14\",\"20:02:55\",50,\"5000-10000\",30000,100,"
    "\"\x95\x5C\",38000,1,1,2400,\"\x8D\x62\",27000,0,2,350,"
    "\"\x93\x63\x92\x86\"\"\x83\x57\x83\x87\x81\x5B\"\"\",20000,0,3,-800,"
    "\"\x8D\xB2\x93\xA1,\x88\xEA\x98\x59\",15000,-1,4,-1950";

TEST(GamesRecord, ARecordASpreadsheetSavedAgainReadsTheSameGames) {
    const std::string original =
        GamesRecordHeader() + GameRecordLine(kFirstSaved) + GameRecordLine(kSecondSaved);
    // Quoted where needed, the lines are the program's own but for their ends.
    ASSERT_EQ(original, GamesRecordHeader() + kFirstPlain + "\r\n" + kSecondPlain + "\r\n");

    const std::string bom = "\xEF\xBB\xBF";
    // Spelled out without a line end, unlike GamesRecordHeader(), so that each case can choose LF
    // or CR LF.
    const std::string titles =
        *Utf8ToCp932("本日分,半荘,日付,時刻,レート,ウマ,返し点,祝儀単価,"
                     "名前1,点数1,祝儀1,順位1,金額1,名前2,点数2,祝儀2,順位2,金額2,"
                     "名前3,点数3,祝儀3,順位3,金額3,名前4,点数4,祝儀4,順位4,金額4");
    // These must still be recognised as titles when quoted; otherwise they would count as a
    // skipped line.
    const std::string quotedTitles = *Utf8ToCp932(
        "\"本日分\",\"半荘\",\"日付\",\"時刻\",\"レート\",\"ウマ\",\"返し点\",\"祝儀単価\","
        "\"名前1\",\"点数1\",\"祝儀1\",\"順位1\",\"金額1\",\"名前2\",\"点数2\",\"祝儀2\","
        "\"順位2\",\"金額2\",\"名前3\",\"点数3\",\"祝儀3\",\"順位3\",\"金額3\",\"名前4\","
        "\"点数4\",\"祝儀4\",\"順位4\",\"金額4\"");
    const struct {
        const char* what;
        std::string bytes;
    } saved[] = {
        {"as written", original},
        {"LF, the last line without its end", titles + "\n" + kFirstPlain + "\n" + kSecondPlain},
        {"LF, a byte-order mark", bom + titles + "\n" + kFirstPlain + "\n" + kSecondPlain + "\n"},
        {"every text cell quoted, CR LF, a byte-order mark",
         bom + quotedTitles + "\r\n" + kFirstQuoted + "\r\n" + kSecondQuoted + "\r\n"},
        {"every text cell quoted, LF, the last line without its end",
         quotedTitles + "\n" + kFirstQuoted + "\n" + kSecondQuoted},
        {"no titles, a byte-order mark before the first game",
         bom + kFirstPlain + "\n" + kSecondQuoted},
    };
    // Whole games are compared, not just numbers, so a changed name, time or amount shows up too.
    // The last case also mixes both quoting styles in one record.
    const std::vector<RecordedGame> games = {kFirstSaved, kSecondSaved};
    for (const auto& record : saved) {
        SCOPED_TRACE(record.what);
        const GamesRecordReading reading = ReadGamesRecord(record.bytes);
        EXPECT_EQ(reading.games, games);
        // Zero also shows that the titles were recognised in each form and that a byte-order mark
        // cost no line.
        EXPECT_EQ(reading.skippedLines, 0);
    }
}

} // namespace
