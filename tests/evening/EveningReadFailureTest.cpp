// Commands whose data file cannot be read: the evening stays as it was.
#include "EveningFixture.h"

#include "platform/Exceptions.h"
#include "storage/LedgerTransaction.h"

#include <cstdio>
#include <functional>
#include <sys/stat.h>

using namespace evening;
using namespace ledger;
using namespace platform;

namespace {

const std::string kPlayerDate = "[Rule]\r\nRate=10\r\nHp=100\r\nUma=1\r\nOka=300\r\nFirst=1\r\n\r\n"
                                "[Participant]\r\nA=1000\r\nB=0\r\nC=-500\r\nD=0\r\nE=0\r\n\r\n";
const std::string kDay = "[2003/11/08_9:05_Back]\r\nA=1500\r\nB=-200\r\nD=300\r\n\r\n";

} // namespace

// After a booked game, with the take-back open and every seat showing its
// total, each command that reads a data file meets that file as a pipe, which
// cannot be read. The error comes through, and nothing of the evening changes:
// not a seat, a total, a name choice, a rule or the take-back.
TEST_F(EveningTest, ACommandWhoseFileCannotBeReadChangesNothing) {
    struct Case {
        const char* what;
        const char* unreadable; // the file made a pipe
        std::function<void(Evening&)> command;
        const char* notDone; // the ledger's words before the cause, or none
    };
    const RuleChoices rules{"50", "500", 3, false};
    const Case cases[] = {
        {"seating another player", "Day.ini", [](Evening& e) { e.SeatPlayer(4, 5); }, nullptr},
        {"seating the last game's player again", "Day.ini", [](Evening& e) { e.SeatPlayer(1, 1); },
         nullptr},
        {"booking, day sheet", "Day.ini",
         [](Evening& e) {
             e.StartGame(Scores({"40000", "30000", "20000", "10000"}), [] { return true; });
         },
         "半荘のデータを記録できませんでした。\n"},
        {"booking, totals", "PlayerDate.ini",
         [](Evening& e) {
             e.StartGame(Scores({"40000", "30000", "20000", "10000"}), [] { return true; });
         },
         "半荘のデータを記録できませんでした。\n"},
        {"take-back, day sheet", "Day.ini", [](Evening& e) { e.TakeBackLastGame(); },
         "半荘のデータを削除できませんでした。\n"},
        {"take-back, totals", "PlayerDate.ini", [](Evening& e) { e.TakeBackLastGame(); },
         "半荘のデータを削除できませんでした。\n"},
        {"applying rules", "PlayerDate.ini",
         [&rules](Evening& e) { e.ApplyRules(rules, [] { return true; }); }, nullptr},
        {"registering", "PlayerDate.ini", [](Evening& e) { e.RegisterParticipant("F"); }, nullptr},
        {"start-up reads", "PlayerDate.ini", [](Evening& e) { e.ReadParticipantsAndRules(); },
         nullptr},
        {"stored rule codes", "PlayerDate.ini", [](Evening& e) { e.StoredRuleCodes(); }, nullptr},
        {"today's lines", "Day.ini", [](Evening& e) { e.TodayLines(); }, nullptr},
        {"total lines", "PlayerDate.ini", [](Evening& e) { e.TotalLines(); }, nullptr},
        {"history lines", "Day.ini", [](Evening& e) { e.HistoryLines(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(dir_.File("Day.ini").c_str());
        std::remove(dir_.File("PlayerDate.ini").c_str());
        Start(kPlayerDate, kDay);
        PlayWorkedExample();
        ASSERT_TRUE(evening_->Commands().takeBack);
        const std::string other =
            c.unreadable == std::string("Day.ini") ? "PlayerDate.ini" : "Day.ini";
        const std::string otherBytes = dir_.Read(other);
        const Observed before(*evening_);

        std::remove(dir_.File(c.unreadable).c_str());
        ASSERT_EQ(::mkfifo(dir_.File(c.unreadable).c_str(), 0600), 0);
        const std::string cause = "ファイル " + dir_.File(c.unreadable) + " は開けません";
        try {
            c.command(*evening_);
            ADD_FAILURE() << "no error";
        } catch (const LedgerError& error) {
            ASSERT_NE(c.notDone, nullptr) << error.what();
            EXPECT_EQ(error.what(), c.notDone + cause);
        } catch (const FileOpenError& error) {
            EXPECT_EQ(c.notDone, nullptr) << error.what();
            EXPECT_EQ(error.what(), cause);
        }
        EXPECT_EQ(Observed(*evening_), before);
        EXPECT_EQ(dir_.Read(other), otherBytes);
    }
}
