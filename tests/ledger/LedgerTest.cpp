/*
 * Runs the ledger's operations on real files in a temporary folder and compares the results byte
 * for byte. Booking a game adds each seat's amount to the day sheet's section and to the all-time
 * totals; taking it back subtracts the same amounts from both. The second half of the tests is
 * about refusals: on overflow, a failing save or damaged contents, both files must keep their old
 * bytes and the message must name the cause. Names are Shift_JIS bytes in the files and UTF-8 in
 * the messages, so the two forms of one name differ in the expectations.
 */
#include "storage/Ledger.h"

#include "platform/Exceptions.h"
#include "storage/LedgerTransaction.h"
#include "support/GameResults.h"
#include "support/TestFiles.h"
#include "support/TmpfsMount.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace ledger;
using namespace platform;
using namespace scoring;

namespace {

// The second byte of a Shift_JIS character may be plain ASCII: 0x62 in kKou is the letter "b".
// Code that works on names byte by byte has to allow for that.
const std::string kKou = "\x8D\x62";  // 甲
const std::string kOtsu = "\x89\xB3"; // 乙
const std::string kHei = "\x95\xB8";  // 丙
const std::string kTei = "\x92\x9A";  // 丁
const std::string kKey = "2003/11/08_9:05_Back";

// What a refused save says after the file's path: what was found, and for a
// byte-order mark what to do.
const std::string kNulBlockRefused =
    " は途中に NUL 文字（0x00）の並びがあり、その後ろにもデータが続いているため、"
    "変更しませんでした。ファイルが壊れているおそれがあります。";
const std::string kByteOrderMarkRefused =
    " は UTF-8 のバイト順マーク（BOM）で始まっているため、変更しませんでした。"
    "エディタで UTF-8 として保存されたファイルです。"
    "Shift_JIS（ANSI）で保存し直してから、もう一度操作してください。";

// Books the game or takes it back, which must be refused: the message given.
std::string RefusalOf(IniStore& ini, bool takeBack, const SeatResults& game) {
    // Other exception types pass through and fail the test, so an answer from here also shows that
    // the error was a LedgerError.
    try {
        if (takeBack)
            TakeBackGame(ini, kKey, game, nullptr);
        else
            BookGame(ini, kKey, game);
    } catch (const LedgerError& e) {
        return e.what();
    }
    // ADD_FAILURE records the failure and goes on; FAIL would not compile here, since it returns
    // without a value from a function that must give a string.
    ADD_FAILURE() << "no error";
    return {};
}

// The first line of a refusal, before what went wrong.
std::string NotDone(bool takeBack) {
    // The take-back text says that the game could not be deleted, the other that it could not be
    // recorded.
    return takeBack ? "半荘のデータを削除できませんでした。"
                    : "半荘のデータを記録できませんでした。";
}

// ini_ is built from the folder's path, so dir_ has to be declared first; members are constructed
// in that order and destroyed in reverse.
class LedgerTest : public ::testing::Test {
protected:
    TempDir dir_;
    IniStore ini_{dir_.Dir(), "jansettle"};
};

TEST_F(LedgerTest, BookedExampleGivesTheseExactFiles) {
    // The codes are, in order, First, Rate, Hp, Uma and Oka. The file has First at the end of the
    // section, although it comes first in the struct.
    WriteRuleCodes(ini_, {1, 5, 100, 2, 300});
    for (const auto& name : {kKou, kOtsu, kHei, kTei})
        RegisterParticipant(ini_, name);
    // The clock's 9:05:30 becomes "9:05" in the key: no leading zero for the hour and no seconds.
    const std::string key = FormDaySheetKey([] { return LocalDateTime{2003, 11, 8, 9, 5, 30}; });
    BookGame(ini_, key, Game({kKou, kOtsu, kHei, kTei}, {2850, 500, -1250, -2100}));

    // Registration starts each player at 0, so after one game the totals equal the game's amounts
    // and both files show the same four values.
    EXPECT_EQ(dir_.Read("PlayerDate.ini"),
              "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n"
              "\r\n[Participant]\r\n\x8D\x62=2850\r\n\x89\xB3=500\r\n"
              "\x95\xB8=-1250\r\n\x92\x9A=-2100\r\n\r\n");
    EXPECT_EQ(dir_.Read("Day.ini"), "[2003/11/08_9:05_Back]\r\n\x8D\x62=2850\r\n\x89\xB3=500\r\n"
                                    "\x95\xB8=-1250\r\n\x92\x9A=-2100\r\n\r\n");
}

// Reading must work in a new folder without leaving traces. A missing value reads as 0, a missing
// list as empty, and missing rule codes as the defaults passed in, here -1 for four of them and 0
// for Oka.
TEST_F(LedgerTest, WithoutDataFilesReadsGiveDefaultsAndCreateNothing) {
    EXPECT_TRUE(ReadParticipants(ini_).empty());
    EXPECT_EQ(ReadRuleCodes(ini_, kStartupRuleDefaults), (RuleCodes{-1, -1, -1, -1, 0}));
    EXPECT_EQ(ReadDaySheetValue(ini_, kKey, kKou), 0);
    EXPECT_TRUE(ReadSectionLines(ini_, kDayFile, kKey).empty());
    EXPECT_TRUE(ReadSectionLines(ini_, kPlayerDateFile, kParticipantSection).empty());
    EXPECT_TRUE(ReadSectionNames(ini_, kDayFile).empty());
    EXPECT_FALSE(dir_.Exists("PlayerDate.ini"));
    EXPECT_FALSE(dir_.Exists("Day.ini"));
}

TEST_F(LedgerTest, ReadsParticipantsAndRuleCodesFromDisk) {
    dir_.Write("PlayerDate.ini",
               "[Participant]\r\nA=0\r\nB=-5\r\nC=7\r\n\r\n[Rule]\r\nRate=50\r\nOka=280\r\n");
    EXPECT_EQ(ReadParticipants(ini_), (std::vector<std::string>{"A", "B", "C"}));
    // Rate and Oka come from the file, the three missing codes from the caller's defaults. The
    // same file therefore gives -1 for them here and 0 with an empty RuleCodes.
    EXPECT_EQ(ReadRuleCodes(ini_, kStartupRuleDefaults), (RuleCodes{-1, 50, -1, -1, 280}));
    EXPECT_EQ(ReadRuleCodes(ini_, RuleCodes{}), (RuleCodes{0, 50, 0, 0, 280}));
}

TEST_F(LedgerTest, WriteRuleCodesWritesFirstOnlyWhenAsked) {
    struct Case {
        const char* before;
        RuleCodes codes;
        const char* after;
    };
    // A first code of 0 means that the First line is left as it is: none is added in the second
    // case, and the existing First=1 stays in the third. Keys that are there get their new value
    // in place, missing ones go to the end of the section, and a missing section goes to the end
    // of the file.
    const Case cases[] = {
        {"",
         {1, 10, 0, 1, 250},
         "[Rule]\r\nRate=10\r\nHp=0\r\nUma=1\r\nOka=250\r\nFirst=1\r\n\r\n"},
        {"", {0, 10, 0, 1, 250}, "[Rule]\r\nRate=10\r\nHp=0\r\nUma=1\r\nOka=250\r\n\r\n"},
        {"[Rule]\r\nFirst=1\r\nRate=5\r\n\r\n",
         {0, 20, 50, 3, 300},
         "[Rule]\r\nFirst=1\r\nRate=20\r\nHp=50\r\nUma=3\r\nOka=300\r\n\r\n"},
        {"[Participant]\r\nA=3\r\n\r\n",
         {1, 20, 50, 3, 300},
         "[Participant]\r\nA=3\r\n\r\n[Rule]\r\nRate=20\r\nHp=50\r\nUma=3\r\nOka=300\r\nFirst="
         "1\r\n\r\n"},
    };
    // One store serves all cases, so each change has to start from the bytes just written to disk
    // and not from what it read in the case before.
    for (const auto& c : cases) {
        dir_.Write("PlayerDate.ini", c.before);
        WriteRuleCodes(ini_, c.codes);
        EXPECT_EQ(dir_.Read("PlayerDate.ini"), c.after) << "before: " << c.before;
    }
}

TEST_F(LedgerTest, RegisterParticipantAppendsWithZero) {
    RegisterParticipant(ini_, kKou);
    EXPECT_EQ(dir_.Read("PlayerDate.ini"), "[Participant]\r\n\x8D\x62=0\r\n\r\n");
    // The new name goes behind the existing one, as the order in the file is the order in which
    // participants are listed.
    RegisterParticipant(ini_, "B");
    EXPECT_EQ(dir_.Read("PlayerDate.ini"), "[Participant]\r\n\x8D\x62=0\r\nB=0\r\n\r\n");
}

TEST_F(LedgerTest, BookGameRaisesKeysInPlaceAndAppendsNewOnes) {
    // The section lists C before A, and this order has to survive. C goes from 100 to 0 and keeps
    // its line, A from -40 to 260, while B and D are new and follow in seat order.
    dir_.Write("Day.ini",
               "[2003/11/07_20:00_Back]\r\nA=1\r\n\r\n[" + kKey + "]\r\nC=100\r\nA=-40\r\n\r\n");
    dir_.Write("PlayerDate.ini",
               "[Rule]\r\nRate=5\r\n\r\n[Participant]\r\nA=1000\r\nB=-7\r\nC=5\r\n\r\n");

    // In the totals A becomes 1300, B goes from -7 to 193 and C from 5 to -95. D has no total yet
    // and starts from 0.
    BookGame(ini_, kKey, Game({"A", "B", "C", "D"}, {300, 200, -100, -400}));

    EXPECT_EQ(dir_.Read("Day.ini"), "[2003/11/07_20:00_Back]\r\nA=1\r\n\r\n[" + kKey +
                                        "]\r\nC=0\r\nA=260\r\nB=200\r\nD=-400\r\n\r\n");
    // D is new.
    EXPECT_EQ(
        dir_.Read("PlayerDate.ini"),
        "[Rule]\r\nRate=5\r\n\r\n[Participant]\r\nA=1300\r\nB=193\r\nC=-95\r\nD=-400\r\n\r\n");
    EXPECT_EQ(ReadDaySheetValue(ini_, kKey, "A"), 260);
}

TEST_F(LedgerTest, FirstBookingOfARunAppendsItsSection) {
    dir_.Write("Day.ini", "[2003/11/07_20:00_Back]\r\nA=1\r\n\r\n");
    // The names are in reverse alphabetical order on purpose: the section must follow the seats
    // and not a sorting of the names.
    BookGame(ini_, kKey, Game({"D", "C", "B", "A"}, {4, 3, -2, -5}));
    EXPECT_EQ(dir_.Read("Day.ini"), "[2003/11/07_20:00_Back]\r\nA=1\r\n\r\n[" + kKey +
                                        "]\r\nD=4\r\nC=3\r\nB=-2\r\nA=-5\r\n\r\n");
    EXPECT_EQ(ReadSectionNames(ini_, kDayFile),
              (std::vector<std::string>{"2003/11/07_20:00_Back", kKey}));
    EXPECT_EQ(ReadSectionLines(ini_, kDayFile, kKey),
              (std::vector<std::string>{"D=4", "C=3", "B=-2", "A=-5"}));
}

TEST_F(LedgerTest, TakeBackRightAfterBookingRestoresEveryValue) {
    const std::string playerDate = "[Participant]\r\nA=1000\r\nB=-20\r\n\r\n";
    dir_.Write("PlayerDate.ini", playerDate);
    dir_.Write("Day.ini", "[" + kKey + "]\r\nA=50\r\n\r\n");
    // A has values in both files and B just in the totals, while C and D have none, so the round
    // trip covers old and newly created keys.
    const SeatResults game = Game({"A", "B", "C", "D"}, {300, 200, -100, -400});
    BookGame(ini_, kKey, game);

    // Seats are counted from 1 here, and game and values are indexed the same way. A's 50 rises to
    // 350 with the booking and must be back at 50 when it is reported.
    std::vector<std::pair<int, std::int32_t>> reported;
    const auto values = TakeBackGame(ini_, kKey, game, [&](int seat, std::int32_t value) {
        reported.emplace_back(seat, value);
        // Each seat's day sheet is on disk when its value is handed over.
        EXPECT_EQ(ReadDaySheetValue(ini_, kKey, game[seat].name), value);
    });

    EXPECT_EQ(reported,
              (std::vector<std::pair<int, std::int32_t>>{{1, 50}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(values[1], 50);
    // Keys created by the booking stay, with 0.
    EXPECT_EQ(dir_.Read("Day.ini"), "[" + kKey + "]\r\nA=50\r\nB=0\r\nC=0\r\nD=0\r\n\r\n");
    EXPECT_EQ(dir_.Read("PlayerDate.ini"),
              "[Participant]\r\nA=1000\r\nB=-20\r\nC=0\r\nD=0\r\n\r\n");
}

// A missing key counts as 0, so taking back 1 leaves -1 and taking back -6 leaves 6. No callback
// is needed: nullptr is accepted.
TEST_F(LedgerTest, TakeBackOfAMissingKeyWritesMinusTheAmount) {
    TakeBackGame(ini_, kKey, Game({"A", "B", "C", "D"}, {1, 2, 3, -6}), nullptr);
    EXPECT_EQ(dir_.Read("Day.ini"), "[" + kKey + "]\r\nA=-1\r\nB=-2\r\nC=-3\r\nD=6\r\n\r\n");
}

// A total that would leave the 32-bit range refuses the whole change: the
// other seats and the other file are not booked either.
TEST_F(LedgerTest, TotalsNeverWrap) {
    // Both values are close to the limits: 2147483000 is 647 below the top of the range and
    // -2147483000 is 648 above its bottom, so a change of 1000 goes past either.
    const std::string day = "[" + kKey + "]\r\nB=-2147483000\r\n\r\n";
    const std::string totals = "[Participant]\r\nA=2147483000\r\nB=5\r\n\r\n";
    // The first case takes A's total to 2147484000, the second B's day value to -2147484000. The
    // take-back subtracts B's 1000 with the same result. It would also push A's total past the
    // top, as subtracting -1000 adds 1000, yet the refusal names the day sheet, which is judged
    // first.
    const struct {
        const char* name;
        bool takeBack;
        std::array<std::int32_t, 4> amounts;
        const char* file; // whose total overflows
    } cases[] = {
        {"all-time total past the top", false, {1000, 0, 0, -1000}, "PlayerDate.ini"},
        {"day total past the bottom", false, {0, -1000, 1000, 0}, "Day.ini"},
        {"take-back past the bottom", true, {-1000, 1000, 0, 0}, "Day.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir_.Write("Day.ini", day);
        dir_.Write("PlayerDate.ini", totals);
        const SeatResults game = Game({"A", "B", "C", "D"}, c.amounts);
        // The take-back's callback fails the test when called: no seat's value may be handed over
        // before the whole change is known to fit.
        try {
            if (c.takeBack)
                TakeBackGame(ini_, kKey, game, [](int, std::int32_t) { FAIL(); });
            else
                BookGame(ini_, kKey, game);
            ADD_FAILURE() << "booked";
        } catch (const LedgerError& error) {
            // The message has to name the file whose total overflows, as the same player stands in
            // both files.
            EXPECT_NE(std::string(error.what()).find(std::string(c.file) + " の "),
                      std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find("の範囲を超えます。"), std::string::npos);
        }
        EXPECT_EQ(dir_.Read("Day.ini"), day);
        EXPECT_EQ(dir_.Read("PlayerDate.ini"), totals);
    }
}

// A real fault that stops the save of the totals, even for root, in a folder
// of its own.
struct TotalsFault {
    // The fields are used in this order: write the data files into folder, call set, try the
    // changes, call clear. The fault's state is shared by the two functions, which keep it alive
    // as long as this object.
    std::string folder;                // where the data files are written
    std::function<std::string()> set;  // once they are; why it cannot be, or ""
    std::function<void()> clear;       // takes the cause away
    std::string cause;                 // the refusal's line after the one of the step
    std::vector<std::string> leftOver; // the folder's names while the fault stands
};

// Real faults: the totals cannot be written (a read-only file, a full disk).
// Nothing of the game lands anywhere, and once the cause is gone one more call
// books it exactly once.
TEST_F(LedgerTest, AFaultOnTheTotalsBooksAndTakesBackNothingUntilItIsGone) {
    // Totals large enough that their save needs more room than a nearly full
    // disk has left; the small day sheet alone would still fit.
    std::string members;
    // Adds members until the text reaches 12000 bytes. Each has the value 0 and takes no part in
    // the game, so their lines must come out unchanged.
    for (int i = 0; members.size() < 12000; ++i)
        members += "Member" + std::to_string(i) + "=0\r\n";
    // make is called when the kind's turn comes and not while the table is built, so a fault is
    // prepared just before its own run.
    struct Kind {
        const char* what;
        std::function<TotalsFault()> make;
        std::string day, totals;           // before
        std::string dayAfter, totalsAfter; // once booked after all
        std::int32_t dayValueOfA;          // A's value on the day sheet then
    };
    const Kind kinds[] = {
        {"read-only totals",
         [&] {
             const std::string path = dir_.File("PlayerDate.ini");
             // The file can be made read-only just after the test has written it, so the holder
             // starts empty and set fills it. It is shared because set and clear are separate
             // functions working on the same mount.
             auto readOnly = std::make_shared<std::optional<ReadOnlyFile>>();
             return TotalsFault{dir_.Dir(),
                                [readOnly, path]() -> std::string {
                                    readOnly->emplace(path);
                                    if ((*readOnly)->Mounted())
                                        return "";
                                    return "cannot bind-mount a file read-only here (" +
                                           (*readOnly)->Error() + "); needs root";
                                },
                                [readOnly] { (*readOnly)->Release(); },
                                "ファイル " + path + " を作成できません",
                                {"Day.ini", "PlayerDate.ini"}};
         },
         "[" + kKey + "]\r\nA=50\r\n\r\n", "[Participant]\r\nA=1000\r\nB=-20\r\n\r\n",
         "[" + kKey + "]\r\nA=350\r\nB=200\r\nC=-100\r\nD=-400\r\n\r\n",
         "[Participant]\r\nA=1300\r\nB=180\r\nC=-100\r\nD=-400\r\n\r\n", 350},
        {"totals on a full disk",
         [&] {
             // The disk has to be mounted before the data files are written, since they go onto
             // it. That is why the mount is made here and set just checks it and fills the disk.
             auto tmpfs = std::make_shared<TmpfsMount>(dir_.Dir() + "mnt/", "size=64k");
             return TotalsFault{tmpfs->Path(),
                                [tmpfs]() -> std::string {
                                    if (!tmpfs->Mounted())
                                        return "cannot mount a tmpfs here (" + tmpfs->Error() +
                                               "); needs root";
                                    // The filler comes after the data files: the totals, over
                                    // 12000 bytes long, would find no room on the disk once it is
                                    // filled.
                                    EXPECT_TRUE(tmpfs->Fill(8192));
                                    return "";
                                },
                                [tmpfs] { std::filesystem::remove(tmpfs->Path() + "filler"); },
                                "ストリームへの書き込みエラー",
                                {"Day.ini", "PlayerDate.ini", "filler"}};
         },
         "[" + kKey + "]\r\nA=1\r\n\r\n", "[Participant]\r\nA=10\r\n" + members + "\r\n",
         "[" + kKey + "]\r\nA=301\r\nB=200\r\nC=-100\r\nD=-400\r\n\r\n",
         "[Participant]\r\nA=310\r\n" + members + "B=200\r\nC=-100\r\nD=-400\r\n\r\n", 301},
    };
    const SeatResults game = Game({"A", "B", "C", "D"}, {300, 200, -100, -400});
    std::string skipped;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const TotalsFault fault = kind.make();
        WriteBytes(fault.folder + "Day.ini", kind.day);
        WriteBytes(fault.folder + "PlayerDate.ini", kind.totals);
        // A machine that cannot produce one fault still runs the other. The reasons are collected
        // and the test is reported as skipped at the end, so the gap is visible.
        if (const std::string cannot = fault.set(); !cannot.empty()) {
            skipped += std::string(kind.what) + ": " + cannot + ". ";
            continue;
        }
        IniStore faultIni(fault.folder, "jansettle");

        // Both changes run under the same fault. As neither may alter anything, the second starts
        // from the same files as the first.
        for (const bool takeBack : {false, true}) {
            EXPECT_EQ(RefusalOf(faultIni, takeBack, game), NotDone(takeBack) + "\n" + fault.cause);
            EXPECT_EQ(ReadBytes(fault.folder + "Day.ini"), kind.day);
            EXPECT_EQ(ReadBytes(fault.folder + "PlayerDate.ini"), kind.totals);
            // The folder's names are compared as well, so a journal or temporary file left behind
            // by the failed change would show.
            EXPECT_EQ(DirEntries(fault.folder), fault.leftOver);
        }

        fault.clear();
        // A's day value rises by 300 once, from 50 to 350 on the first kind. A part kept from a
        // refused booking would show up here as a wrong sum.
        BookGame(faultIni, kKey, game);
        EXPECT_EQ(ReadBytes(fault.folder + "Day.ini"), kind.dayAfter);
        // Read through the store that saw the refusals, to show that it holds no stale value from
        // them.
        EXPECT_EQ(ReadDaySheetValue(faultIni, kKey, "A"), kind.dayValueOfA);
        EXPECT_EQ(ReadBytes(fault.folder + "PlayerDate.ini"), kind.totalsAfter);
    }
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
}

// A stored total that is not an integer as the program writes it would be read
// as 0 and replaced, and a file that did not load whole would be saved short:
// either refuses the whole change, and both files keep their bytes.
TEST_F(LedgerTest, DamagedFilesAndValuesAreNeverWrittenOver) {
    const std::string day = "[" + kKey + "]\r\nA=50\r\n\r\n";
    const std::string totals = "[Participant]\r\nA=1000\r\n";
    // A long run of NULs with a line behind it, as opposed to NULs at the very end, which are
    // accepted.
    const std::string nuls(4096, '\0');
    struct Case {
        const char* name;
        std::string day;
        std::string playerDate;
        std::string cause; // after the file's path
    };
    // Each value would pass a lenient reader in part: "12,850" as 12, "+5" as 5, "0x10" as 16 or
    // 0. The rule is stricter: a value must look exactly as the program writes it, and fit 32
    // bits, which 3000000000 does not. In "5O" the second character is the letter O.
    const Case cases[] = {
        {"comma", day, totals + "\x8D\x62=12,850\r\n",
         " の 甲 の値「12,850」は整数ではありません。"},
        {"yen sign", day, totals + "\x8D\x62=\\12850\r\n",
         " の 甲 の値「\\12850」は整数ではありません。"},
        {"full-width digits", day, totals + "\x8D\x62=\x82\x50\x82\x51\r\n",
         " の 甲 の値「１２」は整数ではありません。"},
        {"out of range", day, totals + "\x8D\x62=3000000000\r\n",
         " の 甲 の値「3000000000」は整数ではありません。"},
        {"not as written", day, totals + "\x8D\x62=+5\r\n",
         " の 甲 の値「+5」は整数ではありません。"},
        {"hexadecimal", day, totals + "\x8D\x62=0x10\r\n",
         " の 甲 の値「0x10」は整数ではありません。"},
        {"empty", day, totals + "\x8D\x62=\r\n", " の 甲 の値「」は整数ではありません。"},
        {"day sheet value", "[" + kKey + "]\r\nA=5O\r\n", totals,
         " の A の値「5O」は整数ではありません。"},
        {"NUL block inside", day, totals + nuls + "B=99\r\n", kNulBlockRefused},
        {"byte-order mark", "\xEF\xBB\xBF" + day, totals, kByteOrderMarkRefused},
    };
    for (const Case& c : cases) {
        for (const bool takeBack : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (takeBack ? ", take-back" : ", booking"));
            dir_.Write("Day.ini", c.day);
            dir_.Write("PlayerDate.ini", c.playerDate);
            // The second seat is the player with the damaged total, so the change has to use that
            // value. A has the damaged value in the day sheet case.
            const SeatResults game = Game({"A", kKou, "C", "D"}, {300, 200, -100, -400});
            // The day sheet is at fault in two cases: when the message names A's value, and for
            // the byte-order mark, whose message names no player. The std::string is needed there,
            // as comparing two char pointers would compare addresses.
            const std::string file = c.cause.find("A の") != std::string::npos ||
                                             c.name == std::string("byte-order mark")
                                         ? "Day.ini"
                                         : "PlayerDate.ini";
            EXPECT_EQ(RefusalOf(ini_, takeBack, game),
                      NotDone(takeBack) + "\nファイル " + dir_.File(file) + c.cause);
            EXPECT_EQ(dir_.Read("Day.ini"), c.day);
            EXPECT_EQ(dir_.Read("PlayerDate.ini"), c.playerDate);
        }
    }
}

TEST_F(LedgerTest, NulBytesOnlyAtTheEndStillBook) {
    // No data follows the NULs, so nothing can be lost by saving. The booking takes A from 50 to
    // 350 and the saved file ends without them.
    dir_.Write("Day.ini", "[" + kKey + "]\r\nA=50\r\n\r\n" + std::string(512, '\0'));
    BookGame(ini_, kKey, Game({"A", "B", "C", "D"}, {300, 200, -100, -400}));
    EXPECT_EQ(dir_.Read("Day.ini"), "[" + kKey + "]\r\nA=350\r\nB=200\r\nC=-100\r\nD=-400\r\n\r\n");
}

TEST_F(LedgerTest, OtherSavesOverADamagedFileAreRefusedToo) {
    // The length 36 keeps the two NULs, where a plain literal would end, and stops right behind
    // "A=9", before its line end. Two NULs with text behind them are enough for a refusal.
    const std::string damaged = std::string("[Rule]\r\nRate=5\r\n\0\0[Participant]\r\nA=9\r\n", 36);
    dir_.Write("PlayerDate.ini", damaged);
    // Reading still shows what loaded.
    EXPECT_EQ(ReadRuleCodes(ini_, kStartupRuleDefaults).rate, 5);
    const std::string refused = "ファイル " + dir_.File("PlayerDate.ini") + kNulBlockRefused;
    // These saves throw DamagedFileError, whose text is the cause alone. Booking and take-back put
    // their own first line in front of it.
    try {
        RegisterParticipant(ini_, "Z");
        ADD_FAILURE() << "no error";
    } catch (const DamagedFileError& e) {
        EXPECT_EQ(e.what(), refused);
    }
    try {
        WriteRuleCodes(ini_, {1, 10, 0, 1, 250});
        ADD_FAILURE() << "no error";
    } catch (const DamagedFileError& e) {
        EXPECT_EQ(e.what(), refused);
    }
    EXPECT_EQ(dir_.Read("PlayerDate.ini"), damaged);
}

TEST(FormDaySheetKey, HourAndMinutesOfTheTimeText) {
    const std::pair<LocalDateTime, std::string> clockCases[] = {
        {{2003, 11, 8, 9, 5, 30}, "2003/11/08_9:05_Back"},
        {{2003, 11, 8, 13, 40, 12}, "2003/11/08_13:40_Back"},
        {{2026, 1, 2, 0, 0, 0}, "2026/01/02_0:00_Back"},
    };
    for (const auto& clockCase : clockCases)
        EXPECT_EQ(FormDaySheetKey([&clockCase] { return clockCase.first; }), clockCase.second);
    // From a time text the key takes the hour and minutes as they stand: "09:05:30" loses its
    // seconds but keeps the leading zero, and "9:5" is not padded. The key formed from the clock
    // differs, with "9:05" for the same time, so the two forms name different sections.
    EXPECT_EQ(FormDaySheetKey("2003/11/08", "09:05:30"), "2003/11/08_09:05_Back");
    EXPECT_EQ(FormDaySheetKey("2003/11/08", "9:5"), "2003/11/08_9:5_Back");
}

} // namespace
