/*
 * Proves that booking a game and taking it back change the ledger's files together or not at all.
 * One group of tests compares the bytes with a plain key-by-key reference; the other fails the
 * write-side calls one at a time, then in pairs, and compares the folder with snapshots taken
 * before and after a clean run. Files is that snapshot: Put lays it out on disk and Get reads it
 * back. Each faulted attempt goes through Run, which resets the files and the call counter before
 * it opens the store, so attempts do not influence each other.
 */
#include "storage/LedgerTransaction.h"
#include "storage/Ledger.h"

#include "support/EachCallFailing.h"
#include "support/FailingFileOps.h"
#include "support/GameResults.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

using namespace ledger;
using namespace scoring;
using namespace platform;

namespace {

const std::string kKey = "2003/11/08_9:05_Back";

// The booking written key by key with a save after every write, as the
// files have always been written: the transaction must leave the same bytes.
void BookKeyByKey(IniStore& ini, const std::string& key, const SeatResults& results) {
    // The day sheet's section comes first, then the totals. Comparing the section with the key
    // picks the file, so a key equal to kParticipantSection would send both rounds to the day
    // sheet.
    for (const std::string& section : {key, kParticipantSection}) {
        ini.SetFileName(section == key ? kDayFile : kPlayerDateFile);
        // Asked once before the writes, so it stays false for a section that the first write
        // creates. The names in a game differ, so no later player has a value there to add to.
        const bool exists = ini.SectionExists(section);
        for (const PlayerInfo& player : results) {
            std::int32_t value = player.gameAmount;
            // An old value is added to, a missing one starts from the game's amount: A=-40 with a
            // result of 300 becomes 260, while an absent B simply becomes 200.
            if (exists && ini.ValueExists(section, player.name))
                value = ini.ReadInteger(section, player.name, 0) + player.gameAmount;
            ini.WriteInteger(section, player.name, value);
        }
    }
}

// Unlike the booking, this switches files for each player. A missing section or key counts as 0,
// so taking A's 300 out of nothing writes -300 instead of skipping the name.
void TakeBackKeyByKey(IniStore& ini, const std::string& key, const SeatResults& results) {
    for (const PlayerInfo& player : results) {
        ini.SetFileName(kDayFile);
        ini.WriteInteger(key, player.name,
                         ini.ReadInteger(key, player.name, 0) - player.gameAmount);
        ini.SetFileName(kPlayerDateFile);
        ini.WriteInteger(kParticipantSection, player.name,
                         ini.ReadInteger(kParticipantSection, player.name, 0) - player.gameAmount);
    }
}

// nullopt means that the file does not exist, which is different from an empty file. The defaulted
// comparison therefore checks presence as well as bytes.
struct Files {
    std::optional<std::string> day;
    std::optional<std::string> playerDate;
    std::optional<std::string> games;
    bool operator==(const Files&) const = default;
};

void Put(const TempDir& dir, const Files& files) {
    // Removing first makes a nullopt member really mean an absent file; removing a file that is
    // not there is no error. A journal is not touched here, so a test that leaves one must clear
    // it before the next attempt.
    for (const std::string& name : {kDayFile, kPlayerDateFile, kGamesFile})
        std::filesystem::remove(dir.File(name));
    if (files.day)
        dir.Write(kDayFile, *files.day);
    if (files.playerDate)
        dir.Write(kPlayerDateFile, *files.playerDate);
    if (files.games)
        dir.Write(kGamesFile, *files.games);
}

Files Get(const TempDir& dir) {
    Files files;
    if (dir.Exists(kDayFile))
        files.day = dir.Read(kDayFile);
    if (dir.Exists(kPlayerDateFile))
        files.playerDate = dir.Read(kPlayerDateFile);
    if (dir.Exists(kGamesFile))
        files.games = dir.Read(kGamesFile);
    return files;
}

// The names a folder may hold after a completed change or restore, sorted for comparison with the
// full directory listing. A journal or temporary file left behind shows up as a difference.
std::vector<std::string> DataFilesOnly(const Files& files) {
    std::vector<std::string> names;
    if (files.day)
        names.push_back(kDayFile);
    if (files.playerDate)
        names.push_back(kPlayerDateFile);
    if (files.games)
        names.push_back(kGamesFile);
    std::sort(names.begin(), names.end());
    return names;
}

struct Case {
    const char* name;
    Files before;
};

const SeatResults kGame = Game({"A", "B", "C", "D"}, {300, 200, -100, -400});

// Games made with different numbers are otherwise identical. SeatResults is indexed from 1 here
// and game.seats from 0, hence the seat - 1.
RecordedGame Recorded(std::int32_t number) {
    RecordedGame game{kKey, number, "2003/11/08", "9:41:07", {5, 10000, 20000, 30000, 100}, {}};
    for (int seat = 1; seat <= 4; ++seat)
        game.seats[seat - 1] = {kGame[seat].name, 25000, 0, seat, kGame[seat].gameAmount};
    return game;
}
// Built from kKey and kGame during static initialisation, which follows the order of definition
// within a file, so both must stay above this line.
const RecordedGame kRecorded = Recorded(2);

// What the games record holds before the change.
enum class Record {
    NotKept,  // the change keeps no record (the ledger's calls without a game)
    Missing,  // the change makes it (a take-back finds nothing to take out)
    EndsWell, // a game before; a take-back finds the game's line at the end
    Edited,   // the last line without its end; a take-back finds another end
};

// Game 1 is the earlier game and kRecorded, game 2, is the one being changed. NotKept and Missing
// both start without a file; they differ in which overload Change calls.
std::optional<std::string> RecordBefore(Record record, bool takeBack) {
    const std::string earlier = GamesRecordHeader() + GameRecordLine(Recorded(1));
    switch (record) {
    case Record::NotKept:
    case Record::Missing:
        return std::nullopt;
    case Record::EndsWell:
        return takeBack ? earlier + GameRecordLine(kRecorded) : earlier;
    case Record::Edited:
        return earlier + "hand-typed note";
    }
    return std::nullopt;
}

// The day sheets and totals before; each run adds its games record.
const Case kCases[] = {
    {"no files", {}},
    {"day sheet missing", {std::nullopt, "[Participant]\r\nA=10\r\n\r\n", std::nullopt}},
    {"first game of a run",
     {"[2003/11/07_20:00_Back]\r\nA=1\r\n\r\n",
      "[Rule]\r\nRate=5\r\n\r\n[Participant]\r\nA=10\r\n"
      "B=-3\r\nC=0\r\nD=7\r\n\r\n",
      std::nullopt}},
    {"run with its section",
     {"[" + kKey + "]\r\nC=100\r\nA=-40\r\n\r\n", "[Participant]\r\nA=1000\r\nB=-3\r\n\r\n",
      std::nullopt}},
    {"keys in other letter case",
     {"[" + kKey + "]\r\na=5\r\nb=6\r\n\r\n", "[participant]\r\nc=1\r\nd=2\r\n\r\n", std::nullopt}},
    {"header-only sections", {"[" + kKey + "]\r\n", "[Participant]\r\n", std::nullopt}},
    {"hand-edited files",
     {"; notes\r\n[" + kKey + "]\r\n A = 5 \r\nbare\r\nA=6\r\n\r\n[" + kKey + "]\r\nB=1\r\n",
      "junk\n[Participant]\nA=1\n[Participant]\nB=2\n", std::nullopt}},
};

class LedgerTransactionTest : public ::testing::Test {
protected:
    TempDir dir_;
};

TEST_F(LedgerTransactionTest, OneSavePerFileLeavesTheBytesOfASaveAfterEveryWrite) {
    for (const Case& c : kCases) {
        for (const bool takeBack : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (takeBack ? ", take-back" : ", booking"));
            // One store serves both the reference and the change, although Put replaces the files
            // underneath it in between.
            IniStore ini(dir_.Dir(), "jansettle");
            Put(dir_, c.before);
            if (takeBack)
                TakeBackKeyByKey(ini, kKey, kGame);
            else
                BookKeyByKey(ini, kKey, kGame);
            const Files expected = Get(dir_);

            Put(dir_, c.before);
            if (takeBack)
                TakeBackGame(ini, kKey, kGame, nullptr);
            else
                BookGame(ini, kKey, kGame);
            EXPECT_EQ(Get(dir_), expected);
            EXPECT_EQ(DirEntries(dir_.Dir()), DataFilesOnly(expected));
            // The store outlives the change, so whoever writes through it next must find
            // AutoUpdate on.
            EXPECT_TRUE(ini.AutoUpdate());
        }
    }
}

// Every write-side call of a booking and a take-back, failed in turn.
class FailAtN : public LedgerTransactionTest,
                public ::testing::WithParamInterface<std::tuple<bool, int, int, Record>> {
protected:
    FailingFileOps ops_;
    int handedOn_ = 0; // take-back values handed on

    // The parameter tuple holds the take-back flag, an index into kCases, the errno value to fail
    // with and the state of the games record. CaseName and the instantiation below rely on the
    // same order.
    bool TakeBack() const { return std::get<0>(GetParam()); }
    Files Before() const {
        Files files = kCases[std::get<1>(GetParam())].before;
        files.games = RecordBefore(KeptRecord(), TakeBack());
        return files;
    }
    int Error() const { return std::get<2>(GetParam()); }
    Record KeptRecord() const { return std::get<3>(GetParam()); }

    // Picks the overload with or without a game record. A booking has no values to hand on, so
    // handOn matters for take-backs alone.
    void Change(IniStore& ini, const DaySheetWritten& handOn) {
        if (KeptRecord() == Record::NotKept) {
            if (TakeBack())
                TakeBackGame(ini, kKey, kGame, handOn);
            else
                BookGame(ini, kKey, kGame);
        } else {
            if (TakeBack())
                TakeBackGame(ini, kKey, kGame, handOn, kRecorded);
            else
                BookGame(ini, kKey, kGame, kRecorded);
        }
    }
    // The start of the message a failed change must raise, saying that the game's data could not
    // be deleted or recorded. The tests compare it as a prefix, because details follow it.
    const char* NotDone() const {
        return TakeBack() ? "半荘のデータを削除できませんでした。"
                          : "半荘のデータを記録できませんでした。";
    }

    // Runs the operation with the given calls failing; the message it raised,
    // or nullopt when it completed.
    std::optional<std::string> Run(std::set<int> failAt) {
        // The files are laid out before the counter is reset, so preparing them cannot use up call
        // numbers.
        Put(dir_, Before());
        ops_.Reset(std::move(failAt), Error());
        handedOn_ = 0;
        IniStore ini(dir_.Dir(), "jansettle", ops_);
        // Only a LedgerError counts as a reported failure. Another exception type escapes and
        // fails the test.
        try {
            Change(ini, [this](int, std::int32_t) { ++handedOn_; });
            // A completed take-back hands on four values for the four players, a booking none.
            EXPECT_EQ(handedOn_, TakeBack() ? 4 : 0);
            return std::nullopt;
        } catch (const LedgerError& error) {
            EXPECT_EQ(handedOn_, 0) << "a take-back that failed handed on its values";
            return std::string(error.what());
        }
    }

    // The outcome of the same change without injected failures, used as the reference for "after".
    Files After() {
        Put(dir_, Before());
        IniStore ini(dir_.Dir(), "jansettle");
        Change(ini, nullptr);
        return Get(dir_);
    }
};

TEST_P(FailAtN, EveryFailureLeavesBothFilesAsBefore) {
    const Files before = Before();
    const Files after = After();
    // With this environment variable set, the test prints a table row per failing call: its
    // number, its name, the message and the state of the files.
    const bool print = std::getenv("JANSETTLE_PRINT_FAULTS") != nullptr;
    ForEachFailingCall(ops_, [&](int n) {
        SCOPED_TRACE("call " + std::to_string(n));
        const std::optional<std::string> error = Run({n});
        // Here n lies past the last call, so nothing failed and the change must have completed.
        if (ops_.EndReached()) {
            EXPECT_FALSE(error) << *error;
            EXPECT_EQ(Get(dir_), after);
            return;
        }
        const std::string call = ops_.Names()[n - 1];
        if (error) {
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            EXPECT_EQ(error->rfind(NotDone(), 0), 0u) << *error;
            // This phrase means "at the next start-up". After a single failure the files must be
            // put back at once, with nothing left for later.
            EXPECT_EQ(error->find("次回の起動時"), std::string::npos) << *error;
            EXPECT_EQ(Get(dir_), before);
        } else {
            // Only the sync of the folder after the commit (the journal's
            // unlink) may fail unreported.
            const auto& names = ops_.Names();
            // Searching backwards finds the last unlink, and rend() - commit is its position
            // counted from 1. If the third of four calls is that unlink, the result is 3 and only
            // n = 4 passes.
            const auto commit = std::find(names.rbegin(), names.rend(), "unlink");
            EXPECT_GT(n, names.rend() - commit) << call;
            EXPECT_EQ(Get(dir_), after);
        }
        EXPECT_EQ(DirEntries(dir_.Dir()), DataFilesOnly(Get(dir_)));
        // The message is printed from its second line on. Without a line break find gives npos,
        // npos + 1 wraps to 0 and the whole message appears.
        if (print)
            std::cout << "| " << n << " | " << call << " | "
                      << (error ? error->substr(error->find('\n') + 1) : "(none)") << " | "
                      << (Get(dir_) == before  ? "before"
                          : Get(dir_) == after ? "after"
                                               : "MIXED")
                      << " |\n";
    });
}

TEST_P(FailAtN, ASecondFailureWhilePuttingBackLeavesAJournalThatStartUpFinishes) {
    const Files before = Before();
    const Files after = After();
    // Counts the pairs that really left work to start-up. Without the final check on it, the test
    // could pass without ever reaching that branch.
    int restoresLeftToStartUp = 0;
    ForEachFailingCall(ops_, [&](int n) {
        if (Run({n}); ops_.EndReached())
            return;
        // Must be read before the next Run resets the counter. The count includes the calls made
        // while putting the files back, so m reaches those too; starting at n + 1 makes the second
        // failure come after the first.
        const int callsOfFirstFailure = ops_.Calls();
        for (int m = n + 1; m <= callsOfFirstFailure; ++m) {
            SCOPED_TRACE("calls " + std::to_string(n) + " and " + std::to_string(m));
            const std::optional<std::string> error = Run({n, m});
            if (error && error->find("次回の起動時") != std::string::npos) {
                ++restoresLeftToStartUp;
                EXPECT_EQ(error->rfind(NotDone(), 0), 0u) << *error;
                // ASSERT leaves only the lambda, so the remaining pairs for this n are skipped but
                // the outer loop is not stopped by it.
                ASSERT_TRUE(dir_.Exists(kJournalFile));
            }
            // As start-up does: recover, tell, forget.
            const LedgerRecovery recovery = RecoverLedgerFolder(dir_.Dir());
            // Recovery has to come first, and the folder is compared only after both steps, when
            // no journal may remain.
            ForgetUndoneChange(dir_.Dir());
            EXPECT_EQ(Get(dir_), error ? before : after);
            EXPECT_EQ(DirEntries(dir_.Dir()), DataFilesOnly(Get(dir_)));
            if (error && recovery.outcome == RecoveryOutcome::RolledBack) {
                EXPECT_EQ(recovery.operation,
                          TakeBack() ? LedgerOperation::TakeBackGame : LedgerOperation::BookGame);
            }
        }
    });
    EXPECT_GT(restoresLeftToStartUp, 0);
}

std::string CaseName(const ::testing::TestParamInfo<FailAtN::ParamType>& info) {
    // Indexed by the value of Record, so the order must follow the enumerators. Take-back, index
    // 2, EIO and Missing give "TakeBackFirstGameOfARunEIORecordMissing". An index other than 2 is
    // named as the run with its section, so a third one would produce duplicate names.
    const std::array<const char*, 4> records = {"", "RecordMissing", "RecordEndsWell",
                                                "RecordEdited"};
    return std::string(std::get<0>(info.param) ? "TakeBack" : "Booking") +
           (std::get<1>(info.param) == 2 ? "FirstGameOfARun" : "RunWithItsSection") +
           (std::get<2>(info.param) == EIO ? "EIO" : "ENOSPC") +
           records.at(static_cast<std::size_t>(std::get<3>(info.param)));
}

// The values 2 and 3 are positions in kCases, "first game of a run" and "run with its section";
// inserting a case before them shifts what is tested. The combinations come to 2 * 2 * 2 * 4 = 32
// per test.
INSTANTIATE_TEST_SUITE_P(BookingAndTakeBack, FailAtN,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(2, 3),
                                            ::testing::Values(EIO, ENOSPC),
                                            ::testing::Values(Record::NotKept, Record::Missing,
                                                              Record::EndsWell, Record::Edited)),
                         CaseName);

// A change of one file stands once its rename is done: every failing call
// either leaves the file as it was and reports it, or (only the folder sync
// after the rename) leaves it changed and reports nothing.
TEST_F(LedgerTransactionTest, AOneFileChangeIsReportedExactlyWhenItDidNotHappen) {
    const std::string before = "[Participant]\r\nA=5\r\n\r\n";
    const std::string after = "[Participant]\r\nA=5\r\nZ=0\r\n\r\n";
    FailingFileOps ops;
    ForEachFailingCall(ops, [&](int n) {
        SCOPED_TRACE("call " + std::to_string(n));
        // Written anew for each n, since an earlier round may already have registered Z.
        dir_.Write(kPlayerDateFile, before);
        ops.Reset({n}, EIO);
        IniStore ini(dir_.Dir(), "jansettle", ops);
        bool reported = false;
        try {
            RegisterParticipant(ini, "Z");
        } catch (const Exception&) {
            reported = true;
        }
        EXPECT_EQ(dir_.Read(kPlayerDateFile), reported ? before : after);
    });
}

} // namespace
