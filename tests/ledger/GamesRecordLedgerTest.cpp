// The games record as the ledger keeps it: added and taken out in the same
// change as the day sheets, and put back by recovery only onto its own change.
#include "storage/Ledger.h"
#include "storage/LedgerRecovery.h"
#include "storage/LedgerTransaction.h"

#include "storage/LedgerFolder.h"
#include "support/FailingFileOps.h"
#include "support/GameResults.h"
#include "support/TestFiles.h"
#include "support/TmpfsMount.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ledger;
using namespace scoring;

namespace {

const std::string kKey = "2003/11/08_9:05_Back";
const std::string kTotals = "[Participant]\r\nA=5\r\nB=0\r\nC=0\r\nD=0\r\n\r\n";

RecordedGame Recorded(std::int32_t number, std::int32_t amount) {
    RecordedGame game{kKey,
                      number,
                      "2003/11/08",
                      "9:4" + std::to_string(number) + ":00",
                      {5, 10000, 20000, 30000, 100},
                      {}};
    const SeatResults seats = Game(amount);
    for (int seat = 1; seat <= 4; ++seat)
        game.seats[seat - 1] = {seats[seat].name, 25000, 0, seat, seats[seat].gameAmount};
    return game;
}

std::optional<std::string> ReadIfThere(const TempDir& dir, const std::string& name) {
    return dir.Exists(name) ? std::optional(dir.Read(name)) : std::nullopt;
}

TEST(GamesRecordLedger, BookingsAddLinesAndATakeBackCutsItsOwn) {
    TempDir dir;
    dir.Write(kPlayerDateFile, kTotals);
    IniStore ini(dir.Dir(), "jansettle");
    const std::string head = GamesRecordHeader();
    BookGame(ini, kKey, Game(100), Recorded(1, 100));
    EXPECT_EQ(dir.Read(kGamesFile), head + GameRecordLine(Recorded(1, 100)));
    BookGame(ini, kKey, Game(200), Recorded(2, 200));
    TakeBackGame(ini, kKey, Game(200), nullptr, Recorded(2, 200));
    EXPECT_EQ(dir.Read(kGamesFile), head + GameRecordLine(Recorded(1, 100)));
    BookGame(ini, kKey, Game(300), Recorded(2, 300));
    EXPECT_EQ(dir.Read(kGamesFile),
              head + GameRecordLine(Recorded(1, 100)) + GameRecordLine(Recorded(2, 300)));
    // The day sheet is what it would be without the record.
    EXPECT_EQ(dir.Read(kDayFile), "[" + kKey + "]\r\nA=400\r\nB=400\r\nC=-400\r\nD=-400\r\n\r\n");
}

// Whatever a hand did to the record, a take-back takes the money back and
// every game that is there stays.
TEST(GamesRecordLedger, ATakeBackFromAnEditedRecordKeepsEveryGame) {
    const std::string head = GamesRecordHeader();
    const std::string first = GameRecordLine(Recorded(1, 100));
    const std::string second = GameRecordLine(Recorded(2, 200));
    const std::string takenBack = TakenBackRecordLine(Recorded(2, 200));
    struct Case {
        const char* what;
        std::function<std::string(const std::string& record)> edit;
        std::optional<std::string> expected; // nullopt: no record afterwards
        std::size_t games;                   // read from it
    };
    const Case cases[] = {
        {"untouched", [](const std::string& r) { return r; }, head + first, 1},
        {"a note added below", [](const std::string& r) { return r + "note\r\n"; },
         head + first + second + "note\r\n" + takenBack, 1},
        {"the last line end removed",
         [](const std::string& r) { return r.substr(0, r.size() - 2); },
         head + first + second.substr(0, second.size() - 2) + "\r\n" + takenBack, 1},
        {"saved again with LF line ends",
         [&](const std::string&) {
             return "title\n" + first.substr(0, first.size() - 2) + "\n" +
                    second.substr(0, second.size() - 2) + "\n";
         },
         "title\n" + first.substr(0, first.size() - 2) + "\n" +
             second.substr(0, second.size() - 2) + "\n" + takenBack,
         1},
        {"the game's line glued to a note",
         [&](const std::string&) { return head + first + "note" + second; },
         head + first + "note" + second + takenBack, 1},
        {"emptied", [](const std::string&) { return std::string(); }, "", 0},
        {"removed", nullptr, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write(kPlayerDateFile, kTotals);
        IniStore ini(dir.Dir(), "jansettle");
        BookGame(ini, kKey, Game(100), Recorded(1, 100));
        BookGame(ini, kKey, Game(200), Recorded(2, 200));
        if (c.edit)
            dir.Write(kGamesFile, c.edit(dir.Read(kGamesFile)));
        else
            std::filesystem::remove(dir.File(kGamesFile));
        TakeBackGame(ini, kKey, Game(200), nullptr, Recorded(2, 200));
        EXPECT_EQ(ReadIfThere(dir, kGamesFile), c.expected);
        EXPECT_EQ(ReadGamesRecord(c.expected.value_or("")).games.size(), c.games);
        EXPECT_EQ(dir.Read(kDayFile),
                  "[" + kKey + "]\r\nA=100\r\nB=100\r\nC=-100\r\nD=-100\r\n\r\n");
    }
}

struct State {
    std::optional<std::string> day, playerDate, games;
    bool operator==(const State&) const = default;
};

State StateOf(const TempDir& dir) {
    return {ReadIfThere(dir, kDayFile), ReadIfThere(dir, kPlayerDateFile),
            ReadIfThere(dir, kGamesFile)};
}

// A change whose commit and whose putting back both failed leaves its journal;
// what recovery then does with the record depends on what became of it.
TEST(GamesRecordLedger, RecoveryCutsTheRecordBackOnlyWhenItIsTheChangesOwn) {
    enum class Change { Booking, BookingThatMakesTheRecord, TakeBack };
    struct Case {
        const char* what;
        Change change;
        // What happens to the record between the failure and the start-up.
        std::function<void(const TempDir& dir)> meanwhile;
        RecoveryOutcome outcome;
        bool recordKept; // the record as the change left it (else as before)
    };
    const auto nothing = [](const TempDir&) {};
    const Case cases[] = {
        {"an append: cut back", Change::Booking, nothing, RecoveryOutcome::RolledBack, false},
        {"the record made by the change: deleted", Change::BookingThatMakesTheRecord, nothing,
         RecoveryOutcome::RolledBack, false},
        {"a take-back's cut: the line written again", Change::TakeBack, nothing,
         RecoveryOutcome::RolledBack, false},
        {"a line added by someone since: set aside, not cut", Change::Booking,
         [](const TempDir& dir) { dir.Write(kGamesFile, dir.Read(kGamesFile) + "x\r\n"); },
         RecoveryOutcome::JournalSetAside, true},
        {"replaced by a copy of its bytes: set aside", Change::Booking,
         [](const TempDir& dir) {
             const std::string bytes = dir.Read(kGamesFile);
             std::filesystem::remove(dir.File(kGamesFile));
             dir.Write(kGamesFile, bytes);
         },
         RecoveryOutcome::JournalSetAside, true},
        {"cut back by someone already: the day sheets put back", Change::Booking,
         [](const TempDir& dir) {
             const std::string bytes = dir.Read(kGamesFile);
             std::filesystem::resize_file(dir.File(kGamesFile),
                                          bytes.size() - GameRecordLine(Recorded(2, 200)).size());
         },
         RecoveryOutcome::RolledBack, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write(kPlayerDateFile, kTotals);
        {
            IniStore ini(dir.Dir(), "jansettle");
            if (c.change != Change::BookingThatMakesTheRecord)
                BookGame(ini, kKey, Game(100), Recorded(1, 100));
            if (c.change == Change::TakeBack)
                BookGame(ini, kKey, Game(200), Recorded(2, 200));
        }
        const State before = StateOf(dir);
        const auto change = [&](IniStore& ini) {
            if (c.change == Change::TakeBack)
                TakeBackGame(ini, kKey, Game(200), nullptr, Recorded(2, 200));
            else
                BookGame(ini, kKey, Game(200), Recorded(2, 200));
        };
        // Where the commit comes: the journal's unlink.
        FailingFileOps ops;
        {
            TempDir probe;
            // The same files: a file that exists is replaced with its
            // permission bits kept, one call more.
            for (const std::string& name : kLedgerDataFiles)
                if (dir.Exists(name))
                    probe.Write(name, dir.Read(name));
            IniStore ini(probe.Dir(), "jansettle", ops);
            change(ini);
        }
        const auto& names = ops.Names();
        const int commit =
            static_cast<int>(std::find(names.begin(), names.end(), "unlink") - names.begin()) + 1;
        ops.Reset({commit, commit + 1}, EIO);
        {
            IniStore ini(dir.Dir(), "jansettle", ops);
            EXPECT_THROW(change(ini), LedgerError);
        }
        ASSERT_TRUE(dir.Exists(kJournalFile));
        c.meanwhile(dir);
        const State left = StateOf(dir);

        // The companion shows the day sheets and the record as recovery will
        // leave them.
        const LedgerFolderRead shown = ReadLedgerFolder(dir.Dir());
        const LedgerRecovery recovery = RecoverLedgerFolder(dir.Dir());
        EXPECT_EQ(recovery.outcome, c.outcome);
        const State after = StateOf(dir);
        EXPECT_EQ(after.games, c.recordKept ? left.games : before.games);
        if (c.outcome == RecoveryOutcome::RolledBack) {
            EXPECT_EQ(after.day, before.day);
            EXPECT_EQ(after.playerDate, before.playerDate);
        } else {
            EXPECT_EQ(after.day, left.day);
            EXPECT_EQ(after.playerDate, left.playerDate);
        }
        EXPECT_EQ(shown.day.bytes, after.day);
        EXPECT_EQ(shown.playerDate.bytes, after.playerDate);
        EXPECT_EQ(shown.games.bytes, after.games);
    }
}

// A record that cannot be written (read-only, on a full disk) refuses the
// whole booking with the record's own cause; once writable, one more booking
// books the game once, in all three files.
TEST(GamesRecordLedger, ARecordThatCannotBeWrittenRefusesTheBooking) {
    TempDir dir;
    dir.Write(kPlayerDateFile, kTotals);
    std::filesystem::create_directories(dir.File("mnt"));
    TmpfsMount tmpfs(dir.Dir() + "mnt/", "size=64k");
    if (!tmpfs.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << tmpfs.Error() << "); needs root";
    // The record on a disk of its own, a page full: a line more needs a page.
    const std::string record =
        GamesRecordHeader() + std::string(4096 - GamesRecordHeader().size() - 2, 'x') + "\r\n";
    WriteBytes(tmpfs.Path() + kGamesFile, record);
    std::filesystem::create_symlink(tmpfs.Path() + kGamesFile, dir.File(kGamesFile));
    struct Case {
        const char* what;
        std::function<std::function<void()>()> fault; // makes it, returns its end
        std::string cause;
    };
    const Case cases[] = {
        {"read-only",
         [&] {
             auto readOnly = std::make_shared<ReadOnlyFile>(tmpfs.Path() + kGamesFile);
             if (!readOnly->Mounted())
                 ADD_FAILURE() << readOnly->Error();
             return [readOnly] { readOnly->Release(); };
         },
         "ファイル " + dir.File(kGamesFile) + " を作成できません"},
        {"on a full disk",
         [&] {
             EXPECT_TRUE(tmpfs.Fill(0));
             return [&] { std::filesystem::remove(tmpfs.Path() + "filler"); };
         },
         "ストリームへの書き込みエラー"},
    };
    IniStore ini(dir.Dir(), "jansettle");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const State before = StateOf(dir);
        const std::function<void()> end = c.fault();
        try {
            BookGame(ini, kKey, Game(100), Recorded(1, 100));
            ADD_FAILURE() << "booked";
        } catch (const LedgerError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "半荘のデータを記録できませんでした。\n" + c.cause);
        }
        EXPECT_EQ(StateOf(dir), before);
        EXPECT_FALSE(dir.Exists(kJournalFile));
        end();
    }
    BookGame(ini, kKey, Game(100), Recorded(1, 100));
    EXPECT_EQ(dir.Read(kGamesFile), record + GameRecordLine(Recorded(1, 100)));
    EXPECT_EQ(dir.Read(kDayFile), "[" + kKey + "]\r\nA=100\r\nB=100\r\nC=-100\r\nD=-100\r\n\r\n");
}

// A journal that would change a day sheet at its end names a change the
// ledger never makes: set aside, no file touched.
TEST(GamesRecordLedger, AnEndChangeOfADaySheetIsNeverPlayedBack) {
    TempDir dir;
    const std::string day = "[" + kKey + "]\r\nA=1\r\n\r\n";
    dir.Write(kDayFile, day + "B=2\r\n");
    dir.Write(kPlayerDateFile, kTotals);
    Journal journal{
        LedgerOperation::BookGame, 0, {EndChangeEntry(kDayFile, day.size(), "", "B=2\r\n", 0)}};
    dir.Write(kJournalFile, EncodeJournal(journal));
    const LedgerRecovery recovery = RecoverLedgerFolder(dir.Dir());
    EXPECT_EQ(recovery.outcome, RecoveryOutcome::JournalSetAside);
    EXPECT_EQ(recovery.reason, SetAsideReason::NamesOtherFile);
    EXPECT_EQ(dir.Read(kDayFile), day + "B=2\r\n");
}

// A record that is a link is never changed where it lies: a line written
// there would also land under the link's other names. One that names a file
// of its own elsewhere is replaced whole, as the day sheets are; any other
// refuses the booking, says why, and leaves every file as it was.
TEST(GamesRecordLedger, ARecordThatIsALinkIsNeverWrittenThrough) {
    const std::string head = GamesRecordHeader();
    const std::string first = GameRecordLine(Recorded(1, 100));
    struct Case {
        const char* what;
        // Makes the link in dir; returns the file it names, if any.
        std::function<std::string(const TempDir& dir, const TempDir& elsewhere)> link;
        std::string refusal; // empty: booked
    };
    const Case cases[] = {
        {"a link to the day sheets",
         [](const TempDir& dir, const TempDir&) {
             std::filesystem::create_symlink(kDayFile, dir.File(kGamesFile));
             return dir.File(kDayFile);
         },
         " は Day.ini へのリンクのため、書き込むと Day.ini が壊れます。"},
        {"a link to the totals",
         [](const TempDir& dir, const TempDir&) {
             std::filesystem::create_symlink(dir.File(kPlayerDateFile), dir.File(kGamesFile));
             return dir.File(kPlayerDateFile);
         },
         " は PlayerDate.ini へのリンクのため、書き込むと PlayerDate.ini が壊れます。"},
        {"a link that names nothing",
         [](const TempDir& dir, const TempDir& elsewhere) {
             std::filesystem::create_symlink(elsewhere.File("gone.csv"), dir.File(kGamesFile));
             return std::string();
         },
         " は、見つからないファイルへのリンクです。"},
        {"a hard link to another folder's record",
         [&](const TempDir& dir, const TempDir& elsewhere) {
             elsewhere.Write(kGamesFile, head + first);
             std::filesystem::create_hard_link(elsewhere.File(kGamesFile), dir.File(kGamesFile));
             return elsewhere.File(kGamesFile);
         },
         " は、別の名前（ハードリンク）と中身を共有しているため、"},
        {"a link to a record of its own elsewhere",
         [&](const TempDir& dir, const TempDir& elsewhere) {
             elsewhere.Write(kGamesFile, head + first);
             std::filesystem::create_symlink(elsewhere.File(kGamesFile), dir.File(kGamesFile));
             return elsewhere.File(kGamesFile);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir, elsewhere;
        dir.Write(kPlayerDateFile, kTotals);
        dir.Write(kDayFile, "[" + kKey + "]\r\nA=0\r\n\r\n");
        const std::string named = c.link(dir, elsewhere);
        const std::string namedBefore = named.empty() ? "" : ReadBytes(named);
        const State before = StateOf(dir);
        IniStore ini(dir.Dir(), "jansettle");
        if (c.refusal.empty()) {
            BookGame(ini, kKey, Game(200), Recorded(2, 200));
            EXPECT_TRUE(std::filesystem::is_symlink(dir.File(kGamesFile)));
            EXPECT_EQ(ReadBytes(named), head + first + GameRecordLine(Recorded(2, 200)));
            TakeBackGame(ini, kKey, Game(200), nullptr, Recorded(2, 200));
            EXPECT_EQ(ReadBytes(named), head + first);
            // Its folder locked while the change wrote there, and no
            // temporary file left.
            EXPECT_EQ(DirEntries(elsewhere.Dir()),
                      (std::vector<std::string>{kGamesFile, "Ledger.lock"}));
            continue;
        }
        try {
            BookGame(ini, kKey, Game(200), Recorded(2, 200));
            ADD_FAILURE() << "booked";
        } catch (const LedgerError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.find("半荘のデータを記録できませんでした。\nファイル " +
                                   dir.File(kGamesFile) + c.refusal),
                      0u)
                << message;
            EXPECT_NE(message.find("もう一度操作してください。"), std::string::npos) << message;
        }
        EXPECT_EQ(StateOf(dir), before);
        if (!named.empty()) {
            EXPECT_EQ(ReadBytes(named), namedBefore);
        }
        EXPECT_FALSE(dir.Exists(kJournalFile));
    }
}

// A record that has gone (a link that names nothing) takes nothing back: the
// money is taken back all the same.
TEST(GamesRecordLedger, ATakeBackWithTheRecordsLinkBrokenTakesTheMoneyBack) {
    TempDir dir, elsewhere;
    dir.Write(kPlayerDateFile, kTotals);
    IniStore ini(dir.Dir(), "jansettle");
    BookGame(ini, kKey, Game(200));
    std::filesystem::create_symlink(elsewhere.File("gone.csv"), dir.File(kGamesFile));
    TakeBackGame(ini, kKey, Game(200), nullptr, Recorded(1, 200));
    EXPECT_EQ(dir.Read(kDayFile), "[" + kKey + "]\r\nA=0\r\nB=0\r\nC=0\r\nD=0\r\n\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File(kGamesFile)));
    EXPECT_FALSE(std::filesystem::exists(elsewhere.File("gone.csv")));
}

// The real file calls, and before the one that `at` picks (by its name and
// path) a hand that writes into the folder: another program at work during a
// change.
class MeddlingFileOps : public FailingFileOps {
public:
    std::function<bool(const std::string& call, const std::string& path)> at;
    std::function<void()> meddle;

    int Rename(const char* from, const char* to) override {
        Meet("rename", to);
        return FailingFileOps::Rename(from, to);
    }
    int Unlink(const char* path) override {
        Meet("unlink", path);
        return FailingFileOps::Unlink(path);
    }

private:
    void Meet(const std::string& call, const std::string& path) {
        if (at && at(call, path)) {
            at = nullptr;
            meddle();
        }
    }
};

// What another program writes into the record while a change of it is being
// made stays, and the game stands in all three files or in none: written
// before the record's bytes go in, the change is refused and put back; written
// after them, when the commit then fails, the game is taken back by a line of
// its own instead of a cut.
TEST(GamesRecordLedger, WhatAnotherProgramWritesDuringAChangeStays) {
    const std::string head = GamesRecordHeader();
    const std::string first = GameRecordLine(Recorded(1, 100));
    const std::string second = GameRecordLine(Recorded(2, 200));
    const std::string hand = "a note,by hand\r\n";
    enum class Change { Booking, TakeBack };
    struct Case {
        const char* what;
        Change change;
        const char* call; // the call before which the hand writes: the rename
                          // of the totals into place, or the commit
        bool commitFails; // the commit's unlink fails
        std::string record;
        std::string told;
    };
    const std::string changed = " が、この操作の間に別のプログラムに変更されました。";
    const Case cases[] = {
        {"a booking, a line added before the game's", Change::Booking, "rename", false,
         head + first + hand, changed},
        {"a take-back, a line added before the cut", Change::TakeBack, "rename", false,
         head + first + second + hand, changed},
        {"a booking, a line added after the game's, the commit failing", Change::Booking, "unlink",
         true, head + first + second + hand + TakenBackRecordLine(Recorded(2, 200)), "ファイル "},
        {"a take-back, a line added after the cut, the commit failing", Change::TakeBack, "unlink",
         true, head + first + hand + second, "ファイル "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write(kPlayerDateFile, kTotals);
        {
            IniStore ini(dir.Dir(), "jansettle");
            BookGame(ini, kKey, Game(100), Recorded(1, 100));
            if (c.change == Change::TakeBack)
                BookGame(ini, kKey, Game(200), Recorded(2, 200));
        }
        const State before = StateOf(dir);
        MeddlingFileOps ops;
        const std::string file = std::string(c.call) == "rename" ? kPlayerDateFile : kJournalFile;
        ops.at = [&](const std::string& call, const std::string& path) {
            return call == c.call && path == dir.File(file);
        };
        ops.meddle = [&] {
            dir.Write(kGamesFile, dir.Read(kGamesFile) + hand);
            if (c.commitFails)
                ops.failAt = {ops.Calls() + 1};
        };
        IniStore ini(dir.Dir(), "jansettle", ops);
        try {
            if (c.change == Change::Booking)
                BookGame(ini, kKey, Game(200), Recorded(2, 200));
            else
                TakeBackGame(ini, kKey, Game(200), nullptr, Recorded(2, 200));
            ADD_FAILURE() << "made";
        } catch (const LedgerError& error) {
            EXPECT_NE(std::string(error.what()).find(c.told), std::string::npos) << error.what();
        }
        EXPECT_EQ(dir.Read(kGamesFile), c.record);
        EXPECT_EQ(dir.Read(kDayFile), *before.day);
        EXPECT_EQ(dir.Read(kPlayerDateFile), *before.playerDate);
        EXPECT_EQ(ReadGamesRecord(c.record).games, ReadGamesRecord(*before.games).games);
        EXPECT_FALSE(dir.Exists(kJournalFile));
    }
}

} // namespace
