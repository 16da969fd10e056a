// What the report windows list, read from the data files by the evening.
#include "EveningFixture.h"

#include "platform/CodePage.h"
#include "storage/Ledger.h"

#include <array>

using namespace evening;
using namespace platform;

namespace {

// Rules without any participant; a test that needs players appends a [Participant] section after
// the blank line.
const std::string kConfigured = "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n";
// Names as the data files hold them, two code page 932 bytes each. The expected lists spell them
// in UTF-8, because Text converts the lines before they are compared.
const std::string kKou = "\x8D\x62";  // 甲
const std::string kOtsu = "\x89\xB3"; // 乙
const std::string kHei = "\x95\xB8";  // 丙
const std::string kTei = "\x92\x9A";  // 丁
const std::string kBo = "\x95\xE8";   // 戊
const std::string kFourPlayers = "[Participant]\r\n" + kKou + "=0\r\n" + kOtsu + "=0\r\n" + kHei +
                                 "=0\r\n" + kTei + "=0\r\n\r\n";

// The lines as UTF-8, to read in a failure message.
std::vector<std::string> Text(const StoredLines& lines) {
    std::vector<std::string> text;
    for (std::size_t i = 0; i < lines.Count(); ++i)
        text.push_back(Cp932ToUtf8(lines[i]));
    return text;
}

using Lines = std::vector<std::string>;

} // namespace

TEST_F(EveningTest, TodayFollowsTheRunsDaySheetOnDisk) {
    // The 20:00 sheet has another run's name, so its 甲=700 must not show today, neither before the
    // first game nor added to the 2500 after it.
    Start(kConfigured + kFourPlayers, "[2003/11/07_20:00_Back]\r\n" + kKou + "=700\r\n\r\n");
    EXPECT_EQ(Text(evening_->TodayLines()), Lines{}); // nothing booked in this run yet

    SeatPlayers({1, 2, 3, 4});
    Play(Scores({"40000", "30000", "20000", "10000"}));
    EXPECT_EQ(Text(evening_->TodayLines()), (Lines{"甲=2500", "乙=500", "丙=-1000", "丁=-2000"}));

    // Taking back the only game brings each amount to 0 but leaves the four lines in the sheet, so
    // the list is not empty as it was before the game.
    evening_->TakeBackLastGame();
    EXPECT_EQ(Text(evening_->TodayLines()), (Lines{"甲=0", "乙=0", "丙=0", "丁=0"}));

    // Written by another copy: read afresh at each listing.
    dir_.Write("Day.ini", "[" + std::string(kKey) + "]\r\n" + kBo + "=-300\r\n\r\n");
    // 戊 is not among the four participants, yet is the only one listed: the lines come from the
    // sheet under this run's key, not from the participants.
    EXPECT_EQ(Text(evening_->TodayLines()), (Lines{"戊=-300"}));
}

TEST_F(EveningTest, TotalListsEveryRegisteredParticipantAsStored) {
    Start(kConfigured);
    EXPECT_EQ(Text(evening_->TotalLines()), Lines{}); // no participant registered

    // The write replaces the whole file, so the rules are given again. The amounts 2850, -500, 0
    // and 7 are unsorted, which shows that the list keeps the file's order.
    dir_.Write("PlayerDate.ini", kConfigured + "[Participant]\r\n" + kKou +
                                     "=2850\r\nabc=-500\r\n" + kOtsu +
                                     "=0\r\n\x95\x5C\xB1=7\r\n\r\n");
    // Registering after the write must add 戊 at the end with 0 and keep the four lines already
    // there.
    EXPECT_TRUE(evening_->RegisterParticipant("戊").registered);
    // The second byte of 表 is that of a backslash; ｱ takes one byte.
    EXPECT_EQ(Text(evening_->TotalLines()),
              (Lines{"甲=2850", "abc=-500", "乙=0", "表ｱ=7", "戊=0"}));
}

// The listed names end in Back in exactly that letter case, so Memo, _back and _BACK drop out. The
// heading is at most the first ten bytes of the name: 2003/11/07_20:00_Back gives 2003/11/07.
TEST_F(EveningTest, HistoryListsEveryDaySheetAsABlock) {
    Start(kConfigured, "[2003/11/07_20:00_Back]\r\n" + kKou + "=100\r\n" + kOtsu +
                           "=-100\r\n\r\n"
                           "[Memo]\r\nA=1\r\n\r\n"
                           "[2003/11/07_21:15_Back]\r\n" +
                           kKou +
                           "=5\r\n\r\n"
                           "[2003/11/07_22:00_back]\r\nX=1\r\n\r\n"
                           "[2003/11/07_23:00_BACK]\r\nX=2\r\n\r\n"
                           "[Back]\r\n\r\n"
                           // The tenth byte starts 甲, which is not cut in two; the lone
                           // lead byte at the end of a line shows as a replacement.
                           "[2003/11/0" +
                           kKou +
                           "_Back]\r\nZ=\x8D\r\nY=1\r\n\r\n"
                           "[" +
                           kKou + kOtsu + kHei + kTei + kBo +
                           "_Back]\r\nQ=1\r\n\r\n"
                           // A repeated name finds its last section each time.
                           "[D_Back]\r\nA=1\r\n\r\n[D_Back]\r\nA=2\r\n\r\n");
    // A block is heading, lines and an empty string, even for Back, which has no lines. Five
    // two-byte kanji fill the ten bytes exactly, so all five stay.
    EXPECT_EQ(Text(evening_->HistoryLines()), (Lines{"[2003/11/07]",
                                                     "甲=100",
                                                     "乙=-100",
                                                     "",
                                                     "[2003/11/07]",
                                                     "甲=5",
                                                     "",
                                                     "[Back]",
                                                     "",
                                                     "[2003/11/0]",
                                                     "Z=\uFFFD",
                                                     "Y=1",
                                                     "",
                                                     "[甲乙丙丁戊]",
                                                     "Q=1",
                                                     "",
                                                     "[D_Back]",
                                                     "A=2",
                                                     "",
                                                     "[D_Back]",
                                                     "A=2",
                                                     ""}));
}

TEST_F(EveningTest, HistoryShowsThisRunOnceBookedAndReadsAfreshEachTime) {
    Start(kConfigured + kFourPlayers, "[2003/11/07_20:00_Back]\r\n" + kKou + "=100\r\n\r\n");
    EXPECT_EQ(Text(evening_->HistoryLines()), (Lines{"[2003/11/07]", "甲=100", ""}));

    // Until a game is booked this run has no block; booking adds one after the older sheet, under
    // the run's own date.
    SeatPlayers({1, 2, 3, 4});
    Play(Scores({"40000", "30000", "20000", "10000"}));
    EXPECT_EQ(Text(evening_->HistoryLines()),
              (Lines{"[2003/11/07]", "甲=100", "", "[2003/11/08]", "甲=2500", "乙=500", "丙=-1000",
                     "丁=-2000", ""}));

    // Emptying the file must also drop the game just booked, so the list cannot come from an
    // earlier reading.
    dir_.Write("Day.ini", "");
    EXPECT_EQ(Text(evening_->HistoryLines()), Lines{});
}
