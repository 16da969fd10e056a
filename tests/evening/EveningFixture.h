#pragma once

#include "evening/Evening.h"
#include "platform/Exceptions.h"
#include "support/EachCallFailing.h"
#include "support/FailingFileOps.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

// Everything the windows can see of an evening, comparable as a whole: a
// command that fails or is refused must leave all of it as it was.
struct Observed {
    std::tuple<std::int32_t, std::int32_t, std::int32_t, scoring::SeatArray<std::int32_t>, bool>
        rules;
    std::string daySheetKey;
    std::int32_t gameCount = 0;
    std::vector<std::string> nameChoices;
    evening::EntryRow row;
    scoring::SeatResults seats;
    evening::OpenCommands commands;
    evening::GameGrid grid;
    bool operator==(const Observed&) const = default;

    explicit Observed(const evening::Evening& evening)
        : rules(evening.Rules().rate, evening.Rules().hp, evening.Rules().oka,
                evening.Rules().umaTable, evening.Rules().rulesConfigured),
          daySheetKey(evening.DaySheetKey()), gameCount(evening.GameCount()),
          nameChoices(evening.NameChoices()), row(evening.Row()), seats(evening.Seats()),
          commands(evening.Commands()), grid(evening.Grid()) {}
};

inline std::ostream& operator<<(std::ostream& out, const Observed& observed) {
    out << "games " << observed.gameCount << ", totals";
    for (std::int32_t total : observed.row.total)
        out << ' ' << total;
    out << ", amounts";
    for (std::int32_t amount : observed.row.amount)
        out << ' ' << amount;
    return out << ", take-back " << (observed.commands.takeBack ? "open" : "closed");
}

template <class T> std::vector<T> Values(const scoring::SeatArray<T>& values) {
    return {values.begin(), values.end()};
}

// An evening on real data files in a fresh folder, started at 9:05:30 on
// 8 November 2003, every write going through a FileOps that can be told to
// fail.
class EveningTest : public testing::Test {
protected:
    static constexpr const char* kKey = "2003/11/08_9:05_Back";

    TempDir dir_;
    FailingFileOps ops_;
    std::unique_ptr<evening::Evening> evening_;
    int confirmations_ = 0;

    // Starts the evening on the given data files (none where empty) as the
    // program's start-up does, and returns why it asks for rules.
    evening::RulesToSet Start(const std::string& playerDate, const std::string& day = "") {
        if (!playerDate.empty())
            dir_.Write("PlayerDate.ini", playerDate);
        if (!day.empty())
            dir_.Write("Day.ini", day);
        evening_ = std::make_unique<evening::Evening>(
            dir_.Dir(), "jansettle", [] { return platform::LocalDateTime{2003, 11, 8, 9, 5, 30}; },
            ops_);
        evening_->LoadStartupFile();
        return evening_->ReadParticipantsAndRules();
    }

    // The confirmation the commands ask: counted, and answered as told.
    evening::Confirmation Answer(bool goOn) {
        return [this, goOn] {
            ++confirmations_;
            return goOn;
        };
    }

    // Seats the players of the given name choices in seats 1 to 4, emptying
    // every seat first so that none is refused for a player seated elsewhere.
    void SeatPlayers(std::initializer_list<int> choices) {
        for (int seat = 1; seat <= 4; ++seat)
            evening_->SeatPlayer(seat, 0);
        int seat = 1;
        for (int choice : choices)
            EXPECT_EQ(evening_->SeatPlayer(seat++, choice), std::nullopt);
    }

    // Points, and shugi values as typed.
    static scoring::SeatArray<evening::TypedScore>
    Scores(std::initializer_list<const char*> points,
           std::initializer_list<const char*> shugi = {"0", "0", "0", "0"}) {
        scoring::SeatArray<evening::TypedScore> scores;
        int seat = 1;
        for (const char* text : points)
            scores[seat++].pointsText = text;
        seat = 1;
        for (const char* text : shugi)
            scores[seat++].shugiText = text;
        return scores;
    }

    // Starts a game confirmed with はい and expects it booked.
    void Play(const scoring::SeatArray<evening::TypedScore>& scores) {
        const evening::GameStart start = evening_->StartGame(scores, Answer(true));
        ASSERT_EQ(start.result, evening::Outcome::Done) << start.refusal.message;
    }

    void PlayWorkedExample() {
        SeatPlayers({1, 2, 3, 4});
        Play(Scores({"42300", "31000", "18200", "8500"}, {"2", "0", "-1", "-1"}));
    }

    // Runs `command` on an evening that `setUp` starts afresh, with each of its
    // write-side calls failing in turn, until a run needs fewer calls than the
    // one that fails. Every failure that makes the command fail must leave the
    // evening exactly as it was; `afterFailure` checks the rest. A command that
    // no failing call made fail was never tested.
    template <class SetUp, class Command, class AfterFailure>
    void FailEachCallInTurn(const SetUp& setUp, const Command& command,
                            const AfterFailure& afterFailure) {
        int failed = 0;
        ForEachFailingCall(ops_, [&](int failing) {
            SCOPED_TRACE("failing call " + std::to_string(failing));
            ops_.Reset({}, EIO);
            setUp();
            const Observed before(*evening_);
            ops_.Reset({failing}, EIO);
            try {
                command();
            } catch (const platform::Exception& error) {
                ++failed;
                ops_.failAt.clear();
                EXPECT_EQ(Observed(*evening_), before) << error.what();
                afterFailure();
            }
        });
        EXPECT_GT(failed, 0) << "no failing call made the command fail";
    }
};
