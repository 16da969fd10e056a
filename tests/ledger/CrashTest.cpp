#include "CrashScript.h"

#include "platform/IntConvert.h"
#include "storage/LedgerTransaction.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <map>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

using namespace ledger;
using namespace platform;

namespace {

struct Files {
    std::string day;
    std::string playerDate;
    std::optional<std::string> games; // made by the first booking
    bool operator==(const Files&) const = default;
};

Files Get(const TempDir& dir) {
    return {dir.Read(kDayFile), dir.Read(kPlayerDateFile),
            dir.Exists(kGamesFile) ? std::optional(dir.Read(kGamesFile)) : std::nullopt};
}

std::vector<std::string> FilesOf(const Files& files) {
    std::vector<std::string> names = {kDayFile, kPlayerDateFile};
    if (files.games)
        names.insert(names.begin() + 1, kGamesFile); // in the order of DirEntries
    return names;
}

// Each run's amounts per player, as the day sheets hold them and as the games
// record adds them up: a game in one and not the other shows.
using RunAmounts = std::map<std::pair<std::string, std::string>, std::int64_t>;

RunAmounts DaySheetAmounts(const Files& files) {
    IniDocument day;
    day.LoadFromBytes(files.day);
    RunAmounts amounts;
    for (const std::string& run : crashscript::kRuns)
        for (const std::string& name : day.ReadSection(run))
            if (const std::int64_t value = StrToIntDef(day.ReadString(run, name), 0))
                amounts[{run, name}] = value;
    return amounts;
}

RunAmounts RecordAmounts(const Files& files) {
    RunAmounts amounts;
    for (const RecordedGame& game : ReadGamesRecord(files.games.value_or("")).games)
        for (const RecordedSeat& seat : game.seats)
            amounts[{game.daySheetKey, seat.name}] += seat.amount;
    std::erase_if(amounts, [](const auto& amount) { return amount.second == 0; });
    return amounts;
}

void PutStart(const TempDir& dir) {
    dir.Write(kDayFile, crashscript::kStartDay);
    dir.Write(kPlayerDateFile, crashscript::kStartTotals);
}

// Every state the files pass through: before the first step, after each one.
std::vector<Files> StatesOfTheScript() {
    TempDir dir;
    PutStart(dir);
    IniStore ini(dir.Dir(), "jansettle");
    std::vector<Files> states = {Get(dir)};
    for (int step = 0; step < crashscript::kSteps; ++step) {
        crashscript::RunStep(ini, step);
        states.push_back(Get(dir));
    }
    return states;
}

// Each player's all-time total less the sum of the day sheets.
std::map<std::string, std::int64_t> StartingValues(const Files& files) {
    IniDocument day, totals;
    day.LoadFromBytes(files.day);
    totals.LoadFromBytes(files.playerDate);
    std::map<std::string, std::int64_t> values;
    for (const std::string& name : totals.ReadSection(kParticipantSection))
        values[name] = StrToIntDef(totals.ReadString(kParticipantSection, name), 0);
    for (const IniSection& section : day.CopySections()) {
        for (const std::string& line : section.lines) {
            const std::string name(IniLineName(line));
            values[name] -= StrToIntDef(line.substr(name.size() + 1), 0);
        }
    }
    return values;
}

pid_t StartDriver(const std::string& folder, std::vector<std::string> options) {
    std::string driver = CRASH_DRIVER;
    std::string argument = folder;
    std::vector<char*> argv = {driver.data(), argument.data()};
    for (std::string& option : options)
        argv.push_back(option.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, driver.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

pid_t StartDriver(const std::string& folder, bool recover = false) {
    return StartDriver(folder, recover ? std::vector<std::string>{"--recover"}
                                       : std::vector<std::string>{});
}

// How the driver's run ended: by a signal (true) or by its own exit.
bool DiedOfASignal(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
}

std::chrono::microseconds TimeOfAWholeRun(bool recover = false) {
    TempDir dir;
    PutStart(dir);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = StartDriver(dir.Dir(), recover);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}

// Starts the driver and kills it after the given time; whether the kill came
// before it ended.
bool KillAfter(const std::string& folder, bool recover, std::chrono::microseconds delay) {
    const pid_t pid = StartDriver(folder, recover);
    EXPECT_GT(pid, 0);
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
}

// The driver is killed once at a random moment of its run, and where that left
// a journal, the recovery is killed too, up to twice; start-up recovery must
// then leave the three files as they were between two steps, never one file
// from before a step and another from after it (the games record never holds
// a game the day sheets lack, nor the other way round), never set a journal aside, and
// tell every undo, also one whose recovery was killed before it could tell.
TEST(CrashTest, AKillAtAnyMomentLeavesTheFilesBeforeOrAfterAStep) {
    const std::vector<Files> states = StatesOfTheScript();
    const auto startingValues = StartingValues(states.front());
    for (const Files& state : states) {
        ASSERT_EQ(StartingValues(state), startingValues);
        ASSERT_EQ(RecordAmounts(state), DaySheetAmounts(state));
    }

    const auto wholeRun = TimeOfAWholeRun();
    const auto recoveryRun = TimeOfAWholeRun(true);
    std::mt19937 random(20261214);
    std::uniform_int_distribution<long> moment(0, wholeRun.count());
    std::uniform_int_distribution<long> recoveryMoment(0, 2 * recoveryRun.count());
    int kills = 0, finished = 0, rolledBack = 0, recoveryKills = 0, setAside = 0,
        toldAfterAKill = 0;
    std::map<size_t, int> statesSeen;
    for (int attempt = 0; kills < 300 && attempt < 1500; ++attempt) {
        TempDir dir;
        PutStart(dir);
        if (KillAfter(dir.Dir(), false, std::chrono::microseconds(moment(random))))
            ++kills;
        else
            ++finished;
        for (int again = 0; again < 2 && dir.Exists(kJournalFile); ++again)
            recoveryKills +=
                KillAfter(dir.Dir(), true, std::chrono::microseconds(recoveryMoment(random)));

        // A killed recovery that had undone the change leaves its note: the
        // start-up that follows must still tell the user.
        const bool undoNotTold = dir.Exists(kUndoneChangeFile);
        const LedgerRecovery recovery = RecoverLedgerFolder(dir.Dir());
        if (undoNotTold) {
            EXPECT_EQ(recovery.outcome, RecoveryOutcome::RolledBack) << "an undo never told";
            ++toldAfterAKill;
        }
        ForgetUndoneChange(dir.Dir());
        rolledBack += recovery.outcome == RecoveryOutcome::RolledBack;
        setAside += recovery.outcome == RecoveryOutcome::JournalSetAside;
        const Files files = Get(dir);
        const auto found = std::find(states.begin(), states.end(), files);
        ASSERT_NE(found, states.end()) << "after attempt " << attempt << ": a half-done step";
        statesSeen[static_cast<size_t>(found - states.begin())]++;
        EXPECT_EQ(StartingValues(files), startingValues);
        EXPECT_EQ(RecordAmounts(files), DaySheetAmounts(files));
        EXPECT_EQ(DirEntries(dir.Dir()), FilesOf(files));
    }
    EXPECT_GE(kills, 300);
    // Kills that fell inside a change, inside a recovery, and inside a
    // recovery after it had undone the change: else the run proved little.
    EXPECT_GT(rolledBack, 0);
    EXPECT_GT(recoveryKills, 0);
    // Whether a kill fell between an undo and its telling is chance; the
    // next test makes it happen.
    EXPECT_EQ(setAside, 0);
    std::cout << "kills " << kills << ", runs that finished first " << finished
              << ", recoveries killed " << recoveryKills << ", journals rolled back " << rolledBack
              << " (" << toldAfterAKill << " told only at the start after a killed recovery)"
              << ", distinct states left " << statesSeen.size() << " of " << states.size()
              << ", half-done steps 0\n";
}

// A change killed between its renames (the day sheets replaced, the totals
// not), then a start-up recovery that undid it and stopped before it told:
// the next start puts nothing back twice and tells the undo.
TEST(CrashTest, AnUndoThatWasNeverToldIsToldAtTheNextStart) {
    const std::vector<Files> states = StatesOfTheScript();
    TempDir dir;
    PutStart(dir);
    // The journal's rename, then the day sheets'; the totals' is the third.
    ASSERT_TRUE(DiedOfASignal(StartDriver(dir.Dir(), {"--die-before-rename", "3"})));
    ASSERT_TRUE(dir.Exists(kJournalFile));
    EXPECT_NE(Get(dir), states.front()) << "the kill came before the day sheets were replaced";
    // The driver's recovery never tells, as one killed just before would not.
    ASSERT_FALSE(DiedOfASignal(StartDriver(dir.Dir(), true)));
    ASSERT_TRUE(dir.Exists(kUndoneChangeFile));
    EXPECT_EQ(Get(dir), states.front());

    const LedgerRecovery recovery = RecoverLedgerFolder(dir.Dir());
    EXPECT_EQ(recovery.outcome, RecoveryOutcome::RolledBack);
    EXPECT_EQ(DescribeRecovery(recovery),
              "前回の半荘の記録が完了していなかったため、記録を取り消しました。");
    EXPECT_EQ(Get(dir), states.front());
    ForgetUndoneChange(dir.Dir());
    EXPECT_EQ(DirEntries(dir.Dir()), FilesOf(states.front()));
}

} // namespace
