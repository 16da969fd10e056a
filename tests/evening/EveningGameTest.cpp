// The evening's start-up, seating and game commands, without any window.
#include "EveningFixture.h"

#include "platform/Exceptions.h"

#include <sys/stat.h>

using namespace evening;
using namespace ledger;
using namespace platform;
using namespace scoring;

namespace {

// Rate 10, shugi value 100, uma code 1 with oka: uma +300, +50, -50, -100.
const std::string kRules = "[Rule]\r\nRate=10\r\nHp=100\r\nUma=1\r\nOka=300\r\nFirst=1\r\n\r\n";
// The balances differ from the day totals in kDay for A, B, C and D, so a booking that added to
// the wrong file's figures would show in the comparison. E has no entry in kDay, which the tests
// that seat E rely on.
const std::string kPlayerDate =
    kRules + "[Participant]\r\nA=1000\r\nB=0\r\nC=-500\r\nD=0\r\nE=0\r\n\r\n";
// The day totals before the first game: A 1500, B -200, C none, D 300.
const std::string kDay = "[2003/11/08_9:05_Back]\r\nA=1500\r\nB=-200\r\nD=300\r\n\r\n";

// The parameters follow the order of the keys in the file, not the seats: D comes before C because
// kDay has no C, and the first booking appends that key after the existing ones. The third
// argument is therefore D's total and the fourth C's. Tests compare the file byte for byte, so the
// order of the keys and the CRLF line ends count too.
std::string DayFile(int a, int b, int d, int c) {
    return "[2003/11/08_9:05_Back]\r\nA=" + std::to_string(a) + "\r\nB=" + std::to_string(b) +
           "\r\nD=" + std::to_string(d) + "\r\nC=" + std::to_string(c) + "\r\n\r\n";
}

// Here the parameters are in seat order, since kPlayerDate lists A to D that way. E is fixed at 0,
// so this serves only games that E does not play in; a test that seats E spells out the file
// itself.
std::string PlayerDateFile(int a, int b, int c, int d) {
    return kRules + "[Participant]\r\nA=" + std::to_string(a) + "\r\nB=" + std::to_string(b) +
           "\r\nC=" + std::to_string(c) + "\r\nD=" + std::to_string(d) + "\r\nE=0\r\n\r\n";
}

// The files after the worked example: A, B, C, D in seats 1 to 4 with 42300,
// 31000, 18200, 8500 points and shugi +2, 0, -1, -1.
const std::string kDayAfterExample = DayFile(5930, 400, -2950, -1780);
// A has 42300 points: (42300 - 30000) / 100 = 123, plus uma 300 gives 423, times rate 10 gives
// 4230, plus 2 shugi at 100 gives 4430. B, C and D get 600, -1780 and -3250 the same way, and the
// four amounts add up to 0. Added to the stored 1000, 0, -500 and 0 they give these balances;
// added to the day totals 1500, -200, none and 300 they give kDayAfterExample.
const std::string kPlayerDateAfterExample = PlayerDateFile(5430, 600, -2280, -3250);

using Amounts = std::vector<std::int32_t>;

} // namespace

TEST_F(EveningTest, AFirstStartAsksForRulesAndWritesNothing) {
    // Start writes no file for an empty text, so any entry found in the folder at the end of this
    // test would have come from the evening itself.
    EXPECT_EQ(Start(""), RulesToSet::FirstStart);
    EXPECT_EQ(evening_->NameChoices(), std::vector<std::string>{""});
    // -1 stands for a seat where nothing has been picked yet, which is distinct from 0, the blank
    // entry picked by the user.
    EXPECT_EQ(Values(evening_->Row().nameChoice), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(evening_->DaySheetKey(), kKey);
    EXPECT_FALSE(evening_->Rules().rulesConfigured);
    EXPECT_EQ(DirEntries(dir_.Dir()), std::vector<std::string>{});
}

// Rules the rule dialog could never have written: games are refused as on a
// first start until the rules are set again.
TEST_F(EveningTest, UnusableStoredRulesAreSetAgain) {
    // One value is bad in each case: a rate beyond the 32-bit range (the maximum is 2147483647), a
    // negative rate, a rate that is no number, and a negative Hp. The remaining keys are the same
    // in each pass.
    for (const char* rule : {"Rate=3000000000\r\nHp=100", "Rate=-5\r\nHp=100", "Rate=abc\r\nHp=100",
                             "Rate=5\r\nHp=-1"}) {
        SCOPED_TRACE(rule);
        const std::string playerDate = std::string("[Rule]\r\n") + rule +
                                       "\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n[Participant]\r\n"
                                       "A=0\r\nB=0\r\nC=0\r\nD=0\r\n\r\n";
        EXPECT_EQ(Start(playerDate), RulesToSet::StoredRulesUnusable);
        SeatPlayers({1, 2, 3, 4});
        // The seats are filled and the points add up to 100000, so the unusable rules are the one
        // reason left for a refusal.
        const GameStart start =
            evening_->StartGame(Scores({"42300", "31000", "18200", "8500"}), Answer(true));
        EXPECT_EQ(start.result, Outcome::Refused);
        EXPECT_EQ(start.refusal, (EntryRefusal{"初回起動です。ルールを設定してください。",
                                               RefusalFocus::None, 0}));
        // The rejected rules must stay on disk as they were, neither corrected nor replaced by
        // defaults.
        EXPECT_EQ(dir_.Read("PlayerDate.ini"), playerDate);
    }
    EXPECT_EQ(confirmations_, 0);
}

TEST_F(EveningTest, TheParticipantsAreTheNameChoicesInFileOrderAfterTheBlank) {
    // The third name is two bytes outside ASCII, and it must come back as the same bytes. The hex
    // escape ends at the equals sign; a following letter from A to F or a digit would be read as
    // part of it.
    EXPECT_EQ(Start(kRules + "[Participant]\r\nA=0\r\nB=5\r\n\x8D\x62=-3\r\n\r\n"),
              RulesToSet::None);
    // The blank has index 0, so choice n is the n-th participant of the file. SeatPlayers({1, 2,
    // 3, 4}) therefore seats A to D with kPlayerDate, and choice 5 is E.
    EXPECT_EQ(evening_->NameChoices(), (std::vector<std::string>{"", "A", "B", "\x8D\x62"}));
    EXPECT_TRUE(evening_->Rules().rulesConfigured);
}

// Start-up goes on after an error; what failed stays as before it.
TEST_F(EveningTest, ParticipantsThatCannotBeReadLeaveNoChoices) {
    // A FIFO exists under the name but is no regular file, so this is a read error and not the
    // missing file of a first start. The assertion stops the test if it cannot be made, since the
    // checks below would then be about a first start.
    ASSERT_EQ(::mkfifo(dir_.File("PlayerDate.ini").c_str(), 0600), 0); // no data file
    // Built here instead of through Start, so that the exception checked below can only come from
    // ReadParticipantsAndRules.
    evening_ = std::make_unique<Evening>(
        dir_.Dir(), "jansettle", [] { return LocalDateTime{2003, 11, 8, 9, 5, 30}; }, ops_);
    EXPECT_THROW(evening_->ReadParticipantsAndRules(), Exception);
    // The list is empty, without even the blank entry that a first start offers.
    EXPECT_EQ(evening_->NameChoices(), std::vector<std::string>{});
    EXPECT_FALSE(evening_->Rules().rulesConfigured);
}

TEST_F(EveningTest, APlayerSeatedElsewhereIsRefused) {
    Start(kRules + "[Participant]\r\nA=0\r\nB=0\r\n\r\n",
          std::string("[") + kKey + "]\r\nA=700\r\n\r\n");
    EXPECT_EQ(evening_->SeatPlayer(1, 1), std::nullopt);
    // The 700 comes from the day sheet; the participant's own balance in PlayerDate.ini is 0.
    EXPECT_EQ(evening_->Row().total[1], 700);

    EXPECT_EQ(evening_->SeatPlayer(3, 1), "同じ名前が選択されています。");
    // The refused seat keeps the choice it had, here none at all, and the seat that already has
    // the player is not touched.
    EXPECT_EQ(Values(evening_->Row().nameChoice), (std::vector<int>{1, -1, -1, -1}));
    EXPECT_EQ(Values(evening_->Row().total), (Amounts{700, 0, 0, 0}));
    EXPECT_EQ(evening_->Seats()[3].dayTotal, 0);
    // The blank entry may stand in several seats.
    EXPECT_EQ(evening_->SeatPlayer(2, 0), std::nullopt);
    EXPECT_EQ(evening_->SeatPlayer(4, 0), std::nullopt);
}

TEST_F(EveningTest, SeatingAPlayerLoadsTheRunsDaySheetTotalAfresh) {
    // B has a total only in the sheet of an earlier run, so a lookup that ignored the section
    // would show 999 for B.
    Start(kRules + "[Participant]\r\nA=0\r\nB=0\r\n\r\n",
          std::string("[2003/11/07_20:00_Back]\r\nB=999\r\n\r\n[") + kKey + "]\r\nA=-1500\r\n\r\n");
    evening_->SeatPlayer(2, 1);
    EXPECT_EQ(evening_->Row().total[2], -1500);
    EXPECT_EQ(evening_->Seats()[2].dayTotal, -1500);
    // Only this run's day sheet counts.
    evening_->SeatPlayer(3, 2);
    EXPECT_EQ(evening_->Row().total[3], 0);
    // Read afresh from disk at every seating.
    dir_.Write("Day.ini", std::string("[") + kKey + "]\r\nA=-1500\r\nB=40\r\n\r\n");
    // The blank entry shows 0 although the file now holds 40 for B; seating B again must then find
    // the new figure, which a total remembered from the first seating would miss.
    evening_->SeatPlayer(3, 0);
    EXPECT_EQ(evening_->Row().total[3], 0);
    evening_->SeatPlayer(3, 2);
    EXPECT_EQ(evening_->Row().total[3], 40);
}

// After a booked game: another player closes the take-back, the blank entry
// and the last game's player seated again leave it open.
TEST_F(EveningTest, OnlyAnotherPlayerInASeatClosesTheTakeBack) {
    Start(kPlayerDate, kDay);
    PlayWorkedExample();
    ASSERT_TRUE(evening_->Commands().takeBack);

    evening_->SeatPlayer(1, 0);
    EXPECT_EQ(evening_->Row().total[1], 0);
    EXPECT_EQ(evening_->Seats()[1].dayTotal, 0);
    EXPECT_TRUE(evening_->Commands().takeBack);

    evening_->SeatPlayer(1, 1);
    // 5930 is 1500 from before the game plus the 4430 won in it: the total comes back from the day
    // sheet after the blank had shown 0.
    EXPECT_EQ(evening_->Row().total[1], 5930);
    EXPECT_EQ(evening_->Seats()[1].dayTotal, 5930);
    EXPECT_TRUE(evening_->Commands().takeBack);

    // Choice 5 is E, who has no line in the day sheet and so starts from 0. E did not play the
    // last game in this seat, and that closes the take-back.
    evening_->SeatPlayer(4, 5);
    EXPECT_EQ(evening_->Row().total[4], 0);
    EXPECT_FALSE(evening_->Commands().takeBack);
}

TEST_F(EveningTest, TheWorkedExampleIsBookedAndShown) {
    Start(kPlayerDate, kDay);
    SeatPlayers({1, 2, 3, 4});
    // The totals are in seat order, A to D, so they do not follow the file, where D precedes a
    // missing C. A player without a line counts as 0.
    EXPECT_EQ(Values(evening_->Row().total), (Amounts{1500, -200, 0, 300}));

    const GameStart start = evening_->StartGame(
        Scores({"42300", "31000", "18200", "8500"}, {"2", "0", "-1", "-1"}), Answer(true));

    EXPECT_EQ(start.result, Outcome::Done);
    EXPECT_EQ(confirmations_, 1);
    EXPECT_EQ(Values(evening_->Row().amount), (Amounts{4430, 600, -1780, -3250}));
    EXPECT_EQ(Values(evening_->Row().total), (Amounts{5930, 400, -1780, -2950}));
    EXPECT_EQ(evening_->GameCount(), 1);
    EXPECT_EQ(evening_->Seats()[4].name, "D");
    EXPECT_EQ(evening_->Seats()[4].dayTotal, -2950);
    EXPECT_EQ(evening_->Grid().Players(), (std::vector<std::string>{"A", "B", "C", "D"}));
    // The grid counts from 0, game first and player second: game 0, player 1 is B's 600.
    EXPECT_EQ(evening_->Grid().Amount(0, 1), 600);
    // The first flag is the take-back; the second and third are the clear button and the clear
    // menu item, as the clear tests below show by closing one at a time.
    EXPECT_EQ(evening_->Commands(), (OpenCommands{true, true, true, true}));
    EXPECT_EQ(dir_.Read("Day.ini"), kDayAfterExample);
    EXPECT_EQ(dir_.Read("PlayerDate.ini"), kPlayerDateAfterExample);
}

// Each game booked is the games record's next line, with its run, its number
// in the run, the clock's date and time, the rules as values and each seat as
// typed and computed; the take-back cuts it off, and its number is the next
// game's again.
TEST_F(EveningTest, EveryGameBookedIsRecordedAndATakeBackTakesItOut) {
    Start(kPlayerDate, kDay);
    // Builds one expected line. The run, clock and rules are fixed because the fixture's clock
    // stands still and the rules do not change, so two games differ only in their number and their
    // seats. Each seat adds five fields: name, points, shugi, place and amount.
    const auto line = [](int number, const char* names) {
        return "2003/11/08_9:05_Back," + std::to_string(number) +
               ",2003/11/08,9:05:30,10,5000-10000,30000,100," + names + "\r\n";
    };
    const std::string example =
        "A,42300,2,1,4430,B,31000,0,2,600,C,18200,-1,3,-1780,D,8500,-1,4,-3250";
    // The same scores with the players in the opposite seats: the amounts belong to the seat's
    // score, so D now gets the 4430 that A got in the first game.
    const std::string reversed =
        "D,42300,2,1,4430,C,31000,0,2,600,B,18200,-1,3,-1780,A,8500,-1,4,-3250";
    PlayWorkedExample();
    EXPECT_EQ(dir_.Read("Games.csv"), GamesRecordHeader() + line(1, example.c_str()));
    SeatPlayers({4, 3, 2, 1});
    Play(Scores({"42300", "31000", "18200", "8500"}, {"2", "0", "-1", "-1"}));
    EXPECT_EQ(dir_.Read("Games.csv"),
              GamesRecordHeader() + line(1, example.c_str()) + line(2, reversed.c_str()));
    evening_->TakeBackLastGame();
    EXPECT_EQ(dir_.Read("Games.csv"), GamesRecordHeader() + line(1, example.c_str()));
    // Booked after the take-back, this game is number 2 again, and its line stands where the
    // removed one stood.
    PlayWorkedExample();
    EXPECT_EQ(dir_.Read("Games.csv"),
              GamesRecordHeader() + line(1, example.c_str()) + line(2, example.c_str()));
    // The reader must understand what the booking wrote, so the file is also parsed and not only
    // compared as text.
    EXPECT_EQ(ReadGamesRecord(dir_.Read("Games.csv")).games.size(), 2u);
}

TEST_F(EveningTest, AGameNotConfirmedChangesNothing) {
    Start(kPlayerDate, kDay);
    SeatPlayers({1, 2, 3, 4});
    const Observed before(*evening_);
    const GameStart start = evening_->StartGame(
        Scores({"42300", "31000", "18200", "8500"}, {"2", "0", "-1", "-1"}), Answer(false));
    EXPECT_EQ(start.result, Outcome::NotConfirmed);
    EXPECT_EQ(Observed(*evening_), before);
    EXPECT_EQ(dir_.Read("Day.ini"), kDay);
    EXPECT_EQ(dir_.Read("PlayerDate.ini"), kPlayerDate);
}

// The checks themselves are scoring's; here each kind of focus comes back
// with its refusal, before any question, and nothing changes.
TEST_F(EveningTest, ARefusedGameNamesTheFieldToFocusAndChangesNothing) {
    struct Case {
        const char* what;
        std::vector<int> choices;
        SeatArray<TypedScore> scores;
        EntryRefusal refusal;
    };
    // A faultless entry, so that in the first case the blank seat is the only thing to refuse.
    const SeatArray<TypedScore> valid = Scores({"42300", "31000", "18200", "8500"});
    // Each case has a single fault: a blank seat, points that add up to 99000 instead of 100000,
    // four equal scores whose sum is right, and shugi that add up to 1 instead of 0.
    const Case cases[] = {
        {"seat 4 blank",
         {1, 2, 3, 0},
         valid,
         {"すべて名前を選択してください。", RefusalFocus::NameBox, 4}},
        {"point sum",
         {1, 2, 3, 4},
         Scores({"30000", "30000", "20000", "19000"}),
         {"合計点が[ 99000 ]点です。正しい値を入力してください。", RefusalFocus::PointsBoxOfSeat1,
          0}},
        {"tie",
         {1, 2, 3, 4},
         Scores({"25000", "25000", "25000", "25000"}),
         {"同点がある場合は1点ずつ差をつけて入力してください。", RefusalFocus::None, 0}},
        {"shugi sum",
         {1, 2, 3, 4},
         Scores({"42300", "31000", "18200", "8500"}, {"0", "0", "0", "1"}),
         {"祝儀が正しく入力されていません。", RefusalFocus::ShugiBoxOfSeat1, 0}},
    };
    Start(kPlayerDate, kDay);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seats are emptied first, or a player still seated from the case before could be refused
        // in a new seat. SeatPlayers cannot be used because it takes an initializer list, not a
        // vector.
        for (int seat = 1; seat <= 4; ++seat)
            evening_->SeatPlayer(seat, 0);
        for (int seat = 1; seat <= 4; ++seat)
            evening_->SeatPlayer(seat, c.choices[seat - 1]);
        // Taken after the seating, which itself changes the row, so that only the refused game is
        // measured.
        const Observed before(*evening_);
        const GameStart start = evening_->StartGame(c.scores, Answer(true));
        EXPECT_EQ(start.result, Outcome::Refused);
        EXPECT_EQ(start.refusal, c.refusal);
        EXPECT_EQ(Observed(*evening_), before);
    }
    EXPECT_EQ(confirmations_, 0);
    EXPECT_EQ(dir_.Read("Day.ini"), kDay);
    EXPECT_EQ(dir_.Read("PlayerDate.ini"), kPlayerDate);
}

TEST_F(EveningTest, ATextThatIsNoIntegerThrowsBeforeAnyQuestion) {
    struct Case {
        SeatArray<TypedScore> scores;
        const char* message;
    };
    // With several bad texts the first seat's is reported: 'x' before 'abc', and the full-width
    // digits of seat 2 before the text of seat 4. Empty text, a trailing blank and a double sign
    // are errors too, not zero or a trimmed number.
    const Case cases[] = {
        {Scores({"42300", "abc", "18200", "8500"}), "'abc' は整数ではありません"},
        {Scores({"x", "abc", "18200", "8500"}), "'x' は整数ではありません"},
        {Scores({"42300", "31000", "", "8500"}), "'' は整数ではありません"},
        {Scores({"42300", "31000", "18200", "8500 "}), "'8500 ' は整数ではありません"},
        {Scores({"42300", "31000", "18200", "8500"}, {"0", "0", "0", "+-1"}),
         "'+-1' は整数ではありません"},
        // Typed as UTF-8: a character code page 932 cannot hold stands as "?".
        {Scores({"42300", "31000", "18200", "85€"}), "'85?' は整数ではありません"},
        {Scores({"42300", "１２３", "18200", "85😀"}), "'１２３' は整数ではありません"},
    };
    Start(kPlayerDate, kDay);
    SeatPlayers({1, 2, 3, 4});
    // One snapshot serves all cases, because none of them may change anything; a change made by
    // one case would also fail those after it.
    const Observed before(*evening_);
    for (const Case& c : cases) {
        try {
            evening_->StartGame(c.scores, Answer(true));
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const ConvertError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_EQ(Observed(*evening_), before);
    }
    EXPECT_EQ(confirmations_, 0);
    EXPECT_EQ(dir_.Read("Day.ini"), kDay);
}

TEST_F(EveningTest, TakingBackGameThreeLeavesTheFirstTwo) {
    Start(kPlayerDate, kDay);
    PlayWorkedExample();
    Play(Scores({"40000", "30000", "20000", "10000"}));
    Play(Scores({"10000", "20000", "30000", "40000"}));
    // Game 2 adds 4000, 500, -1500 and -3000 for A to D, and game 3 adds -3000, -1500, 500 and
    // 4000. A goes 5930, 9930, 6930; D goes -2950, -5950, -1950.
    EXPECT_EQ(dir_.Read("Day.ini"), DayFile(6930, -600, -1950, -2780));

    evening_->TakeBackLastGame();

    EXPECT_EQ(evening_->GameCount(), 2);
    EXPECT_EQ(Values(evening_->Row().total), (Amounts{9930, 900, -3280, -5950}));
    EXPECT_EQ(evening_->Seats()[3].dayTotal, -3280);
    // The amounts of the game taken back stay shown.
    EXPECT_EQ(Values(evening_->Row().amount), (Amounts{-3000, -1500, 500, 4000}));
    EXPECT_EQ(evening_->Grid().GameCount(), 2u);
    // The grid's last row is now game 2, where D, with 10000 points, lost 3000.
    EXPECT_EQ(evening_->Grid().Amount(1, 3), -3000);
    EXPECT_EQ(dir_.Read("Day.ini"), DayFile(9930, 900, -5950, -3280));
    EXPECT_EQ(dir_.Read("PlayerDate.ini"), PlayerDateFile(9430, 1100, -3780, -6250));
    // The take-back closes only itself, and takes back only once.
    EXPECT_EQ(evening_->Commands(), (OpenCommands{false, true, true, true}));
    // A second take-back does nothing and does not go on to game 2, although that game is still
    // booked.
    evening_->TakeBackLastGame();
    EXPECT_EQ(evening_->GameCount(), 2);
    EXPECT_EQ(dir_.Read("Day.ini"), DayFile(9930, 900, -5950, -3280));

    // The next game takes the number of the game taken back.
    Play(Scores({"10000", "20000", "30000", "40000"}));
    EXPECT_EQ(evening_->GameCount(), 3);
    EXPECT_EQ(evening_->Grid().Amount(2, 0), -3000);
    EXPECT_EQ(dir_.Read("Day.ini"), DayFile(6930, -600, -1950, -2780));

    // The clear commands stay as the user left them.
    evening_->ClearEntryRow(Evening::ClearCommand::Button);
    // The amounts are zero from the clear above and must stay so: the take-back does not bring
    // back those of the game it removes, and it does not reopen the clear button.
    evening_->TakeBackLastGame();
    EXPECT_EQ(evening_->Commands(), (OpenCommands{false, false, true, true}));
    EXPECT_EQ(Values(evening_->Row().amount), (Amounts{0, 0, 0, 0}));
}

TEST_F(EveningTest, EachClearCommandZeroesTheAmountsAndClosesOnlyItself) {
    for (const auto command : {Evening::ClearCommand::Button, Evening::ClearCommand::MenuItem}) {
        const bool byButton = command == Evening::ClearCommand::Button;
        SCOPED_TRACE(byButton ? "button" : "menu item");
        Start(kPlayerDate, kDay);
        PlayWorkedExample();
        const Observed before(*evening_);

        evening_->ClearEntryRow(command);

        EXPECT_EQ(Values(evening_->Row().amount), (Amounts{0, 0, 0, 0}));
        EXPECT_EQ(evening_->Commands(), (OpenCommands{true, !byButton, byButton, true}));
        Observed after(*evening_);
        // The two parts that may differ are set back to their earlier values, so the comparison
        // covers everything else in Observed, including any field added to it later.
        after.row.amount = before.row.amount;
        after.commands = before.commands;
        EXPECT_EQ(after, before);
    }
}

// Every write-side system call of the booking, failing in turn: the evening
// stays exactly as it was, and the same entries then book the game once,
// under the same number.
TEST_F(EveningTest, AFailedBookingLeavesTheEveningAsItWas) {
    const SeatArray<TypedScore> next = Scores({"40000", "30000", "20000", "10000"});
    FailEachCallInTurn(
        [&] {
            Start(kPlayerDate, kDay);
            PlayWorkedExample();
            // Before the next game: E takes seat 4, which closes the take-back.
            evening_->ClearEntryRow(Evening::ClearCommand::Button);
            // SeatPlayers empties all seats and fills them again. A, B and C come back to their
            // own seats, so only E in D's place closes the take-back; a failed booking must leave
            // it closed.
            SeatPlayers({1, 2, 3, 5});
        },
        [&] { evening_->StartGame(next, Answer(true)); },
        [&] {
            EXPECT_EQ(dir_.Read("Day.ini"), kDayAfterExample);
            EXPECT_EQ(dir_.Read("PlayerDate.ini"), kPlayerDateAfterExample);
            Play(next);
            // The failed attempt used up no number: this is the second game, not the third.
            EXPECT_EQ(evening_->GameCount(), 2);
            EXPECT_EQ(evening_->Grid().Players(),
                      (std::vector<std::string>{"A", "B", "C", "D", "E"}));
            EXPECT_EQ(Values(evening_->Row().total), (Amounts{9930, 900, -3280, -3000}));
            // D did not play and keeps -2950, and E, new to the day sheet, is appended last. In
            // PlayerDate.ini E already had a line, so there the -3000 replaces the 0 in place.
            EXPECT_EQ(dir_.Read("Day.ini"), "[2003/11/08_9:05_Back]\r\nA=9930\r\nB=900\r\n"
                                            "D=-2950\r\nC=-3280\r\nE=-3000\r\n\r\n");
            EXPECT_EQ(dir_.Read("PlayerDate.ini"),
                      kRules + "[Participant]\r\nA=9430\r\nB=1100\r\nC=-3780\r\nD=-3250\r\n"
                               "E=-3000\r\n\r\n");
        });
}

TEST_F(EveningTest, AfterAFailedBookingTheTakeBackRemovesTheLastWholeGame) {
    Start(kPlayerDate, kDay);
    PlayWorkedExample();
    // The very first write-side call fails, so the second game never gets going and the worked
    // example must still be the one that the take-back removes.
    ops_.Reset({1}, ENOSPC);
    EXPECT_THROW(evening_->StartGame(Scores({"40000", "30000", "20000", "10000"}), Answer(true)),
                 Exception);
    ops_.failAt.clear();

    evening_->TakeBackLastGame();

    EXPECT_EQ(evening_->GameCount(), 0);
    EXPECT_EQ(Values(evening_->Row().total), (Amounts{1500, -200, 0, 300}));
    // This is not kDay again: the line that the booking added for C stays, with 0. PlayerDate.ini
    // does return to its exact earlier bytes, since all four players had a line there from the
    // start.
    EXPECT_EQ(dir_.Read("Day.ini"), DayFile(1500, -200, 300, 0));
    EXPECT_EQ(dir_.Read("PlayerDate.ini"), kPlayerDate);
}

TEST_F(EveningTest, AFailedTakeBackLeavesTheEveningAsItWas) {
    FailEachCallInTurn(
        [&] {
            Start(kPlayerDate, kDay);
            PlayWorkedExample();
        },
        [&] { evening_->TakeBackLastGame(); },
        [&] {
            EXPECT_EQ(dir_.Read("Day.ini"), kDayAfterExample);
            EXPECT_EQ(dir_.Read("PlayerDate.ini"), kPlayerDateAfterExample);
            // The failed attempt must not have used up the take-back: repeated once the calls work
            // again, it removes the game in full.
            evening_->TakeBackLastGame();
            EXPECT_EQ(evening_->GameCount(), 0);
            EXPECT_EQ(Values(evening_->Row().total), (Amounts{1500, -200, 0, 300}));
            EXPECT_FALSE(evening_->Commands().takeBack);
            EXPECT_EQ(dir_.Read("Day.ini"), DayFile(1500, -200, 300, 0));
            EXPECT_EQ(dir_.Read("PlayerDate.ini"), kPlayerDate);
        });
}
