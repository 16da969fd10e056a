// The CSV file's exact bytes in both encodings: a Japanese name, a name that
// needs quotes, a difference against the totals, a player who is no
// participant.
#include "support/TestFiles.h"

#include "standings/core/StandingsTable.h"
#include "storage/LedgerFolder.h"

#include <gtest/gtest.h>

using namespace ledger;
using namespace standings;

namespace {

// Checks the exported standings byte by byte, since other programs read the file and depend on its
// encoding, quoting and line ends. The fixture reads one small folder into a history and its rows,
// and its tests export these in UTF-8 and Shift_JIS and in a changed order. The tests after it
// check text fields that look like formulas, first through CsvTextField alone and then through a
// complete export.
class StandingsCsv : public testing::Test {
protected:
    // The order is fixed: files, then history, then rows computed from that history. No Games.csv
    // is written, so the ten games cells of each line are empty.
    void SetUp() override {
        // 甲 and 乙 in code page 932.
        dir_.Write("Day.ini", "[2003/11/08_9:05_Back]\r\n\x8D\x62=2850\r\n\x89\xB3=-1250\r\n"
                              "x,y=500\r\nq\"q=-2100\r\n\r\n");
        dir_.Write("PlayerDate.ini",
                   "[Participant]\r\n\x8D\x62=2850\r\n\x89\xB3=-1000\r\nx,y=500\r\n\r\n");
        history_ = ReadLedgerHistory(ReadLedgerFolder(dir_.Dir()));
        rows_ = ComputeStandings(history_, Period::AllTime());
    }

    TempDir dir_;
    // Rows refer to their players through the history they were computed from, so the two are
    // passed to the export together.
    LedgerHistory history_;
    std::vector<StandingRow> rows_;
};

// A field with a comma is put in quotes, and a quote inside a field is doubled. The names, stored
// in code page 932, have to come out converted to UTF-8.
TEST_F(StandingsCsv, Utf8WithByteOrderMark) {
    EXPECT_EQ(standings::StandingsCsv(history_, rows_, CsvEncoding::Utf8WithByteOrderMark),
              "\xEF\xBB\xBF"
              "順位,名前,参加回数,収支,平均,最高,最低,プラス率,対局数,平均順位,1位率,2位率,3位率,"
              "4位率,連対率,飛び率,平均素点,最高素点,最終参加,照合\r\n"
              "1,甲,1,2850,2850,2850,2850,100.0%,,,,,,,,,,,2003/11/08,一致\r\n"
              "2,\"x,y\",1,500,500,500,500,100.0%,,,,,,,,,,,2003/11/08,一致\r\n"
              "3,乙,1,-1250,-1250,-1250,-1250,0.0%,,,,,,,,,,,2003/11/08,差 +250 (総計 -1000)\r\n"
              "4,\"q\"\"q\",1,-2100,-2100,-2100,-2100,0.0%,,,,,,,,,,,2003/11/08,未登録\r\n");
}

// The literal is split after \x8D because a hex escape takes in all hex digits that follow, and
// the name's second byte is the letter b.
TEST_F(StandingsCsv, ShiftJisWritesNamesInTheirStoredBytes) {
    EXPECT_EQ(
        standings::StandingsCsv(history_, rows_, CsvEncoding::ShiftJis),
        "\x8F\x87\x88\xCA,\x96\xBC\x91O,\x8EQ\x89\xC1\x89\xF1\x90\x94,\x8E\xFB\x8Ex,"
        "\x95\xBD\x8B\xCF,\x8D\xC5\x8D\x82,\x8D\xC5\x92\xE1,\x83v\x83\x89\x83X\x97\xA6,"
        "\x91\xCE\x8B\xC7\x90\x94,\x95\xBD\x8B\xCF\x8F\x87\x88\xCA,\x31\x88\xCA\x97\xA6,"
        "\x32\x88\xCA\x97\xA6,\x33\x88\xCA\x97\xA6,\x34\x88\xCA\x97\xA6,\x98\x41\x91\xCE\x97\xA6,"
        "\x94\xF2\x82\xD1\x97\xA6,\x95\xBD\x8B\xCF\x91\x66\x93\x5F,"
        "\x8D\xC5\x8D\x82\x91\x66\x93\x5F,"
        "\x8D\xC5\x8FI\x8EQ\x89\xC1,\x8F\xC6\x8D\x87\r\n"
        "1,\x8D"
        "b,1,2850,2850,2850,2850,100.0%,,,,,,,,,,,2003/11/08,\x88\xEA\x92v\r\n"
        "2,\"x,y\",1,500,500,500,500,100.0%,,,,,,,,,,,2003/11/08,\x88\xEA\x92v\r\n"
        "3,\x89\xB3,1,-1250,-1250,-1250,-1250,0.0%,,,,,,,,,,,2003/11/08,\x8D\xB7 +250 "
        "(\x91\x8D\x8Cv -1000)\r\n"
        "4,\"q\"\"q\",1,-2100,-2100,-2100,-2100,0.0%,,,,,,,,,,,2003/11/08,\x96\xA2\x93o\x98^\r\n");
}

TEST_F(StandingsCsv, RowsInTheOrderGiven) {
    const std::vector<StandingRow> reversed(rows_.rbegin(), rows_.rend());
    const std::string csv =
        standings::StandingsCsv(history_, reversed, CsvEncoding::Utf8WithByteOrderMark);
    // The line break in the search text ties each match to the start of a line, so a 1 or 4 inside
    // a figure cannot match.
    EXPECT_LT(csv.find("\r\n4,"), csv.find("\r\n1,"));
}

// Names a spreadsheet would run as formulas are written as text (a leading
// apostrophe), in both encodings; money below 0 stays a number. ("=A1" can be
// no name of the data files, whose keys end at the first "=".)
TEST(StandingsCsvNames, FormulaLikeTextIsText) {
    // Only the first character decides, so A=1 stays as it is. Where quotes are needed too, the
    // apostrophe goes inside them, as in the field for =A,1.
    const std::pair<std::string, std::string> fields[] = {
        {"=A1", "'=A1"},
        {"@SUM(1+1)", "'@SUM(1+1)"},
        {"+cmd|calc", "'+cmd|calc"},
        {"-1", "'-1"},
        {"=A,1", "\"'=A,1\""},
        {"A=1", "A=1"},
        {"\x8D\x62", "\x8D\x62"},
        {"", ""},
    };
    for (const auto& [text, field] : fields)
        EXPECT_EQ(CsvTextField(text), field) << text;
}

TEST(StandingsCsvNames, FormulaLikeNamesAreText) {
    TempDir dir;
    dir.Write("Day.ini", "[2003/11/08_9:05_Back]\r\n@SUM(1+1)=400\r\n+cmd|calc=300\r\n"
                         "-1=-500\r\n\r\n");
    const LedgerHistory history = ReadLedgerHistory(ReadLedgerFolder(dir.Dir()));
    const std::vector<StandingRow> rows = ComputeStandings(history, Period::AllTime());
    // The name -1 gets an apostrophe while the balance -500 in the same line does not.
    const std::string body = "1,'@SUM(1+1),1,400,400,400,400,100.0%,,,,,,,,,,,2003/11/08,\r\n"
                             "2,'+cmd|calc,1,300,300,300,300,100.0%,,,,,,,,,,,2003/11/08,\r\n"
                             "3,'-1,1,-500,-500,-500,-500,0.0%,,,,,,,,,,,2003/11/08,\r\n";
    for (const CsvEncoding encoding : {CsvEncoding::Utf8WithByteOrderMark, CsvEncoding::ShiftJis}) {
        std::string csv = standings::StandingsCsv(history, rows, encoding);
        // Drops the heading line, whose bytes differ between the encodings.
        csv = csv.substr(csv.find("\r\n") + 2);
        // Each line without its last cell (未登録, in the encoding's bytes).
        std::string plain;
        for (std::size_t begin = 0; begin < csv.size();) {
            const std::size_t end = csv.find("\r\n", begin);
            const std::string line = csv.substr(begin, end - begin);
            // Cuts after the last comma, which works on the bytes of both encodings: a comma byte
            // cannot be the second half of a Shift_JIS character.
            plain += line.substr(0, line.rfind(',') + 1) + "\r\n";
            begin = end + 2;
        }
        EXPECT_EQ(plain, body) << static_cast<int>(encoding);
    }
}

} // namespace
