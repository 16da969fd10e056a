// The command line: what it asks for, and how bad arguments end the program.
#include "standings/gui/CommandLine.h"

#include <gtest/gtest.h>

using namespace ledger;
using namespace standings;

namespace {

// The parser expects the program name as the first argument, as Qt supplies it. Without it the
// first real argument would be taken for the name.
ParsedCommandLine Parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("jansettle-standings"));
    return parseCommandLine(arguments);
}

// Arguments that end the program before any window or export, with the exit code expected: 2 for a
// usage error, 0 for requested information.
struct ErrorCase {
    QStringList arguments;
    int code;
    const char* message; // the first line of what is printed
};

// Dates must be real and written in ASCII digits with hyphens: 2003 is no leap year, so February
// 29 is refused, and so are full-width digits. An empty file name is an error, not the same as
// leaving --csv out. JANSETTLE_VERSION is joined to the text before it at compile time, so it must
// be a string literal.
const ErrorCase kErrors[] = {
    {{"--frobnicate"}, 2, "jansettle-standings: 不明なオプションです: --frobnicate"},
    {{"-x"}, 2, "jansettle-standings: 不明なオプションです: -x"},
    {{"extra"}, 2, "jansettle-standings: 余分な引数です: extra"},
    {{"--from", "2003-02-29"},
     2,
     "jansettle-standings: --from の日付「2003-02-29」は YYYY-MM-DD "
     "の形の正しい日付ではありません"},
    {{"--to", "2003/11/08"},
     2,
     "jansettle-standings: --to の日付「2003/11/08」は YYYY-MM-DD の形の正しい日付ではありません"},
    {{"--from", "２００３-11-08"},
     2,
     "jansettle-standings: --from の日付「２００３-11-08」は YYYY-MM-DD "
     "の形の正しい日付ではありません"},
    {{"--from", "2003-11-09", "--to", "2003-11-08"},
     2,
     "jansettle-standings: --from の日付が --to の日付より後です"},
    {{"--csv", "a.csv", "--encoding", "latin-1"},
     2,
     "jansettle-standings: --encoding は utf-8 か shift_jis です: latin-1"},
    {{"--encoding", "utf-8"}, 2, "jansettle-standings: --encoding は --csv と一緒に指定します"},
    {{"--csv", ""}, 2, "jansettle-standings: 書き出すファイルの名前が空です"},
    {{"--data"}, 2, "jansettle-standings: --data の後に値がありません"},
    {{"--csv", "a.csv", "--png"}, 2, "jansettle-standings: --png の後に値がありません"},
    {{"--csv", "a.csv", "--csv", "b.csv"}, 2, "jansettle-standings: --csv は一度だけ指定できます"},
    {{"--help"},
     0,
     "使い方: jansettle-standings [--data DIR]... [--from YYYY-MM-DD] [--to YYYY-MM-DD]"},
    {{"--version"}, 0, "jansettle-standings " JANSETTLE_VERSION},
};

TEST(CommandLine, EndsAtOnceWithItsCodeAndMessage) {
    for (const ErrorCase& c : kErrors) {
        const ParsedCommandLine parsed = Parse(c.arguments);
        EXPECT_FALSE(parsed.request) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.exit.code, c.code) << c.arguments.join(' ').toStdString();
        // Only the first line is compared, so usage text that follows it can change without
        // touching this table.
        EXPECT_EQ(parsed.exit.text.section('\n', 0, 0).toStdString(), c.message);
    }
}

// Combines all the options in one call. The encoding is given as Shift_JIS, which must be accepted
// although the error message spells it shift_jis.
TEST(CommandLine, ReadsARequest) {
    const ParsedCommandLine parsed =
        Parse({"--data", "/srv/mahjong", "--from", "2003-11-01", "--to", "2003-11-30", "--csv",
               "out.csv", "--encoding", "Shift_JIS", "--png", "out.png"});
    // Has to stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(parsed.request);
    const StandingsRequest& request = *parsed.request;
    EXPECT_EQ(request.dataFolders, QStringList{"/srv/mahjong"});
    EXPECT_EQ(request.period, Period::Range(CalendarDate{2003, 11, 1}, CalendarDate{2003, 11, 30}));
    EXPECT_EQ(request.csvPath, "out.csv");
    EXPECT_EQ(request.encoding, CsvEncoding::ShiftJis);
    EXPECT_EQ(request.pngPath, "out.png");
    EXPECT_TRUE(request.exports());
    // Several tables of one club: every --data, in order.
    EXPECT_EQ(Parse({"--data", "a", "--data", "b"}).request->dataFolders, (QStringList{"a", "b"}));
}

// An empty argument list is a valid request, not an error: no folders named, no period limit and
// no exports. The encoding still has a default, UTF-8 with a byte order mark.
TEST(CommandLine, WithoutArgumentsOpensTheWindowOnAllTime) {
    const ParsedCommandLine parsed = Parse({});
    ASSERT_TRUE(parsed.request);
    EXPECT_TRUE(parsed.request->dataFolders.isEmpty());
    EXPECT_EQ(parsed.request->period, Period::AllTime());
    EXPECT_EQ(parsed.request->encoding, CsvEncoding::Utf8WithByteOrderMark);
    EXPECT_FALSE(parsed.request->exports());
    // A start date alone leaves the end of the period open instead of setting it to the same day
    // or to today.
    EXPECT_EQ(Parse({"--from", "2003-11-01"}).request->period,
              Period::Range(CalendarDate{2003, 11, 1}, std::nullopt));
}

} // namespace
