/*
 * Leaves a folder as an interrupted, damaged or outdated booking would, runs recovery on it and
 * checks the two data files, the journal's fate and the text shown to the user. Nearly everything
 * turns on one booking that raises A from 5 to 305 in the day sheet and in the totals. Recovery
 * compares each file with the states the journal records, and either puts the change back or sets
 * the journal aside and leaves the files alone. Some tests call recovery directly, others reach it
 * through a ledger change, which is refused once and works when repeated.
 */
#include "storage/LedgerRecovery.h"
#include "storage/Ledger.h"
#include "storage/LedgerTransaction.h"

#include "storage/LedgerFolder.h"

#include "support/EachCallFailing.h"
#include "support/FailingFileOps.h"
#include "support/GameResults.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

using namespace ledger;
using namespace platform;
using namespace scoring;

namespace {

// Contents of the day sheet and of the totals, compared as a pair so that a half-made change shows
// up as a difference. Put needs both to be set.
struct Files {
    std::optional<std::string> day;
    std::optional<std::string> playerDate;
    bool operator==(const Files&) const = default;
};

const std::string kKey = "2003/11/08_9:05_Back";
// The booking adds 300 to A in both files: 5 becomes 305. The 29950 of kNewer is neither value,
// which is how recovery can tell that the files have moved on since the journal was written.
const Files kBefore = {"[" + kKey + "]\r\nA=5\r\n\r\n", "[Participant]\r\nA=5\r\n\r\n"};
const Files kAfter = {"[" + kKey + "]\r\nA=305\r\n\r\n", "[Participant]\r\nA=305\r\n\r\n"};
// The day sheet already has the game and the totals do not, as when a booking stops between its
// two saves.
const Files kHalfDone = {kAfter.day, kBefore.playerDate};
// Six later games, as a folder synchronised from another computer holds them.
const Files kNewer = {"[" + kKey + "]\r\nA=29950\r\n\r\n", "[Participant]\r\nA=29950\r\n\r\n"};

JournalEntry Entry(const std::string& file, const std::optional<std::string>& before,
                   const std::string& after) {
    return {file, FileState::Of(before), FileState::Existing(after), before};
}

// The day sheet is entry 0 and the totals entry 1; the tests that rename or duplicate an entry
// rely on this order.
Journal BookingJournal() {
    return {LedgerOperation::BookGame,
            0,
            {Entry(kDayFile, kBefore.day, *kAfter.day),
             Entry(kPlayerDateFile, kBefore.playerDate, *kAfter.playerDate)}};
}

// One byte of the before copy of the day sheet (or of the totals) flipped,
// as a bad sector or a damaged copy leaves it.
std::string DamagedInCopyOf(const std::string& file) {
    const std::string bytes = EncodeJournal(BookingJournal());
    std::string damaged = bytes;
    const std::string& copy = file == kDayFile ? *kBefore.day : *kBefore.playerDate;
    // The two copies are stored in entry order, so the day sheet's is searched from the front and
    // the totals' from the back. Offset 3 lies inside the section name: "[2003" becomes "[2013",
    // "[Participant]" becomes "[Pasticipant]". The entry's own names and states stay readable.
    const std::size_t at = file == kDayFile ? bytes.find(copy) : bytes.rfind(copy);
    damaged[at + 3] ^= 0x01;
    return damaged;
}

void Put(const TempDir& dir, const Files& files) {
    dir.Write(kDayFile, *files.day);
    dir.Write(kPlayerDateFile, *files.playerDate);
}

Files Get(const TempDir& dir) {
    return {dir.Read(kDayFile), dir.Read(kPlayerDateFile)};
}

// What the companion says of the journal that recovery dealt with so.
JournalUse CompanionUse(const LedgerRecovery& recovery) {
    // A rollback counts as BeforeChange even when its reason is Damaged, since the files are shown
    // as they were before the change. The reason matters just for a journal that was set aside
    // without a rollback.
    switch (recovery.outcome) {
    case RecoveryOutcome::Clean:
        return JournalUse::None;
    case RecoveryOutcome::RolledBack:
        return JournalUse::BeforeChange;
    case RecoveryOutcome::JournalSetAside:
        break;
    }
    return recovery.reason == SetAsideReason::Damaged ? JournalUse::Unreadable
                                                      : JournalUse::NotBelonging;
}

// Gone means that no dated copy of the journal is left. After a rollback its bytes may still be
// there under kUndoneChangeFile.
enum class Kept { Gone, SetAside };

// The outcome and the journal's fate are separate: a damaged journal can still serve for a
// rollback and be set aside afterwards, because the damage did not touch a copy that was needed.
struct Expected {
    RecoveryOutcome outcome;
    SetAsideReason reason;
    Kept journal;
    bool put; // true: both files put back to their state before the change
    bool halfChanged = false;
};

// One journal, the name it is written under, and what recovery must do with it in each of the four
// folder states.
struct Row {
    const char* journal;
    std::string journalFile;
    std::string bytes;
    Expected onBefore, onHalfDone, onAfter, onNewer;
};

// Crosses eight journals with four folder states, each pair in a fresh folder, 32 runs in all.
TEST(LedgerRecovery, PutsBackOnlyTheChangeItBelongsTo) {
    const std::string whole = EncodeJournal(BookingJournal());
    const std::string temporary = ".Ledger.journal.tmp-123-456";
    Journal otherFile = BookingJournal();
    otherFile.entries[1].fileName = "notes.txt";
    Journal twice = BookingJournal();
    twice.entries[1] = twice.entries[0];

    using O = RecoveryOutcome;
    using R = SetAsideReason;
    // These three recur in the table. An unfinished temporary journal is removed without a word,
    // as the data files are not touched until the journal has its real name. A journal that names
    // a foreign file, or one file twice, is refused whole whatever state the files are in.
    const Expected rolledBack{O::RolledBack, R::None, Kept::Gone, true};
    const Expected quiet{O::Clean, R::None, Kept::Gone, false};
    const Expected names{O::JournalSetAside, R::NamesOtherFile, Kept::SetAside, false};
    // A damaged copy matters just when its file has to be put back. With the day sheet's copy
    // spoilt, a half-done change cannot be undone, since that is the file that changed. With the
    // totals' copy spoilt it can, since the totals still hold 5. If both files are in their after
    // state the change is complete, so it stays and nothing is reported as half changed. The extra
    // byte at the end spoils no copy, so even the finished change is put back.
    const Row rows[] = {
        {"intact",
         kJournalFile,
         whole,
         rolledBack,
         rolledBack,
         rolledBack,
         {O::JournalSetAside, R::DoesNotBelong, Kept::SetAside, false, true}},
        {"torn while written", temporary, whole.substr(0, whole.size() / 2), quiet, quiet, quiet,
         quiet},
        {"damaged after the files changed",
         kJournalFile,
         DamagedInCopyOf(kDayFile),
         {O::RolledBack, R::Damaged, Kept::SetAside, true},
         {O::JournalSetAside, R::Damaged, Kept::SetAside, false, true},
         {O::JournalSetAside, R::Damaged, Kept::SetAside, false, false},
         {O::JournalSetAside, R::Damaged, Kept::SetAside, false, true}},
        {"damaged in the copy of the file that needs none",
         kJournalFile,
         DamagedInCopyOf(kPlayerDateFile),
         {O::RolledBack, R::Damaged, Kept::SetAside, true},
         {O::RolledBack, R::Damaged, Kept::SetAside, true},
         {O::JournalSetAside, R::Damaged, Kept::SetAside, false, false},
         {O::JournalSetAside, R::Damaged, Kept::SetAside, false, true}},
        {"cut short after the files changed",
         kJournalFile,
         whole.substr(0, whole.size() - 30), // within the totals' copy
         {O::RolledBack, R::Damaged, Kept::SetAside, true},
         {O::RolledBack, R::Damaged, Kept::SetAside, true},
         {O::JournalSetAside, R::Damaged, Kept::SetAside, false, false},
         {O::JournalSetAside, R::Damaged, Kept::SetAside, false, true}},
        {"naming another file", kJournalFile, EncodeJournal(otherFile), names, names, names, names},
        {"naming a file twice", kJournalFile, EncodeJournal(twice), names, names, names, names},
        {"with a byte more at its end",
         kJournalFile,
         whole + "x",
         {O::RolledBack, R::Damaged, Kept::SetAside, true},
         {O::RolledBack, R::Damaged, Kept::SetAside, true},
         {O::RolledBack, R::Damaged, Kept::SetAside, true},
         {O::JournalSetAside, R::Damaged, Kept::SetAside, false, true}},
    };
    // The order must match that of the expectations below, because one index picks from both.
    const std::pair<const char*, Files> states[] = {
        {"files before", kBefore}, {"half done", kHalfDone}, {"after", kAfter}, {"newer", kNewer}};

    for (const Row& row : rows) {
        const Expected* expectations[] = {&row.onBefore, &row.onHalfDone, &row.onAfter,
                                          &row.onNewer};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(row.journal) + ", " + states[i].first);
            const Expected& expected = *expectations[i];
            TempDir dir;
            Put(dir, states[i].second);
            dir.Write(row.journalFile, row.bytes);
            // A bystander that no recovery may touch; the journal naming another file points at
            // it.
            dir.Write("notes.txt", "mine");
            // The companion, reading first, shows what recovery then leaves.
            const LedgerFolderRead shown = ReadLedgerFolder(dir.Dir());

            // The fixed clock makes the dated name predictable: 9:05:07 on 2026-12-14 gives
            // "2026-12-14_090507".
            const LedgerRecovery recovery =
                RecoverLedgerFolder(dir.Dir(), [] { return LocalDateTime{2026, 12, 14, 9, 5, 7}; });
            // The read above came first and must already show the contents that recovery then
            // writes, so the companion and the program agree on what the folder holds.
            EXPECT_EQ((Files{shown.day.bytes, shown.playerDate.bytes}), Get(dir));
            EXPECT_EQ(shown.journal, CompanionUse(recovery));

            EXPECT_EQ(recovery.outcome, expected.outcome);
            EXPECT_EQ(recovery.reason, expected.reason);
            EXPECT_EQ(recovery.filesMayBeHalfChanged, expected.halfChanged);
            EXPECT_EQ(Get(dir), expected.put ? kBefore : states[i].second);
            EXPECT_EQ(dir.Read("notes.txt"), "mine");
            EXPECT_FALSE(dir.Exists(kJournalFile));
            EXPECT_FALSE(dir.Exists(temporary));
            const std::string asideName = "Ledger.journal.2026-12-14_090507";
            if (expected.journal == Kept::SetAside) {
                EXPECT_EQ(recovery.setAsideName, asideName);
                // The journal is kept byte for byte, damage included, and the message has to name
                // the file it went to.
                EXPECT_EQ(dir.Read(asideName), row.bytes);
                EXPECT_NE(DescribeRecovery(recovery).find(asideName), std::string::npos);
            } else {
                EXPECT_FALSE(dir.Exists(asideName));
            }
            // A clean start gives no text at all; any rollback or set-aside must give some.
            EXPECT_EQ(DescribeRecovery(recovery).empty(), expected.outcome == O::Clean);
        }
    }
}

// After a kill, a hand may edit a data file or put something else under the
// journal's name: nothing is played back, and the box says that the change
// may be half done, which files to check and where the journal was kept.
TEST(LedgerRecovery, AJournalThatNoLongerFitsSaysTheChangeMayBeHalfDone) {
    // The name follows from the clock used below, 3:04:05 on 2026-01-02.
    const std::string kept = "Ledger.journal.2026-01-02_030405";
    const std::string halfDone = "前回の変更が途中で止まっている可能性があります。";
    struct Case {
        const char* what;
        std::function<void(const TempDir& dir)> leave;
        SetAsideReason reason;
        std::string filesToCheck;
    };
    // In the first case A=300 is neither the 5 before nor the 305 after, so the journal does not
    // belong, but it can be read and the box lists just the two files it names. A link, folder or
    // pipe has no entries to go by, so the box lists Games.csv as well. The pipe also catches a
    // plain blocking open, which would wait for a writer and hang the test.
    const Case cases[] = {
        {"a day sheet edited by hand after the kill",
         [](const TempDir& dir) {
             dir.Write(kDayFile, "[" + kKey + "]\r\nA=300\r\n\r\n");
             dir.Write(kJournalFile, EncodeJournal(BookingJournal()));
         },
         SetAsideReason::DoesNotBelong, "Day.ini、PlayerDate.ini"},
        {"a link in the journal's place",
         [](const TempDir& dir) {
             dir.Write("elsewhere", "keep");
             std::filesystem::create_symlink(dir.File("elsewhere"), dir.File(kJournalFile));
         },
         SetAsideReason::NotAFile, "Day.ini、PlayerDate.ini、Games.csv"},
        {"a folder in the journal's place",
         [](const TempDir& dir) { std::filesystem::create_directory(dir.File(kJournalFile)); },
         SetAsideReason::NotAFile, "Day.ini、PlayerDate.ini、Games.csv"},
        {"a pipe in the journal's place",
         [](const TempDir& dir) { ASSERT_EQ(::mkfifo(dir.File(kJournalFile).c_str(), 0600), 0); },
         SetAsideReason::NotAFile, "Day.ini、PlayerDate.ini、Games.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Put(dir, kHalfDone);
        c.leave(dir);
        // Taken after the case has set up the folder, because the first case edits the day sheet
        // itself.
        const Files left = Get(dir);
        const LedgerRecovery recovery =
            RecoverLedgerFolder(dir.Dir(), [] { return LocalDateTime{2026, 1, 2, 3, 4, 5}; });
        EXPECT_EQ(recovery.outcome, RecoveryOutcome::JournalSetAside);
        EXPECT_EQ(recovery.reason, c.reason);
        EXPECT_EQ(Get(dir), left);
        // symlink_status looks at the name itself and does not follow a link, so this sees whether
        // the link, folder or pipe was moved and not what it points to.
        EXPECT_FALSE(
            std::filesystem::exists(std::filesystem::symlink_status(dir.File(kJournalFile))));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir.File(kept))));
        const std::string box = DescribeRecovery(recovery);
        EXPECT_NE(box.find("「" + kept + "」"), std::string::npos) << box;
        // The files must follow the warning directly and in this order, so the whole sentence is
        // searched for and not each name by itself.
        EXPECT_NE(box.find(halfDone + c.filesToCheck + " を確かめ"), std::string::npos) << box;
    }
}

// Both rounds share one folder and one clock. The first set-aside file still has the dated name
// when the second journal comes, which therefore gets "-2" and does not overwrite it.
TEST(LedgerRecovery, ASecondJournalSetAsideTheSameSecondGetsANameOfItsOwn) {
    TempDir dir;
    Put(dir, kNewer);
    const auto clock = [] { return LocalDateTime{2026, 1, 2, 3, 4, 5}; };
    for (const char* expected :
         {"Ledger.journal.2026-01-02_030405", "Ledger.journal.2026-01-02_030405-2"}) {
        dir.Write(kJournalFile, EncodeJournal(BookingJournal()));
        EXPECT_EQ(RecoverLedgerFolder(dir.Dir(), clock).setAsideName, expected);
    }
}

// A stale journal found in the middle of a run stops the change that found it
// and erases nothing: the six later games stay.
TEST(LedgerRecovery, AChangeThatFindsAStaleJournalLeavesTheFilesAlone) {
    TempDir dir;
    Put(dir, kNewer);
    dir.Write(kJournalFile, EncodeJournal(BookingJournal()));
    IniStore ini(dir.Dir(), "jansettle");
    // The change runs recovery before it writes anything. Setting the journal aside ends it with
    // an error that asks the user to repeat the operation.
    try {
        RegisterParticipant(ini, "Z");
        FAIL() << "registered although a journal had to be set aside";
    } catch (const LedgerError& error) {
        EXPECT_NE(std::string(error.what()).find("もう一度操作してください。"), std::string::npos);
    }
    EXPECT_EQ(Get(dir), kNewer);
    EXPECT_FALSE(dir.Exists(kJournalFile));
    // The same call now succeeds, as the journal's name is free, and adds Z behind the untouched
    // 29950.
    RegisterParticipant(ini, "Z");
    EXPECT_EQ(dir.Read(kPlayerDateFile), "[Participant]\r\nA=29950\r\nZ=0\r\n\r\n");
}

// As after a booking whose putting back failed: the day sheet holds the game,
// the totals do not. The next change finishes the journal first, and is not
// made in the same step: the user is told what was undone.
TEST(LedgerRecovery, ALeftoverJournalIsFinishedAndToldBeforeTheNextChange) {
    TempDir dir;
    Put(dir, kHalfDone);
    dir.Write(kJournalFile, EncodeJournal(BookingJournal()));
    IniStore ini(dir.Dir(), "jansettle");
    try {
        RegisterParticipant(ini, "Z");
        FAIL() << "registered in the step that undid a booking";
    } catch (const LedgerError& error) {
        // The message has two parts: that the earlier record was undone, and that the operation
        // just asked for was not carried out. Without the second the user might take Z for
        // registered.
        EXPECT_NE(std::string(error.what()).find("記録を取り消しました。"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("この操作は行っていません。"), std::string::npos);
    }
    EXPECT_EQ(Get(dir), kBefore);
    // Just the two data files remain here: neither the journal nor a kUndoneChangeFile is left
    // after this way into recovery.
    EXPECT_EQ(DirEntries(dir.Dir()), (std::vector<std::string>{kDayFile, kPlayerDateFile}));
    RegisterParticipant(ini, "Z");
    EXPECT_EQ(dir.Read(kPlayerDateFile), "[Participant]\r\nA=5\r\nZ=0\r\n\r\n");
}

// Sets up two folders, because a save through a link makes its temporary file next to the link's
// target, and recovery has to look there too.
TEST(LedgerRecovery, TemporaryFilesGoWhereverTheyWereMadeAndOneThatStaysIsReported) {
    TempDir dir, target;
    Put(dir, kBefore);
    // A day sheet that is a link: its saves make their temporary files beside
    // the file it names.
    target.Write("Day.ini", *kBefore.day);
    // Put has written a plain day sheet, and a link cannot be created under a name that is taken.
    std::filesystem::remove(dir.File(kDayFile));
    std::filesystem::create_symlink(target.File("Day.ini"), dir.File(kDayFile));
    dir.Write(".Day.ini.tmp-1-2", "partial");
    dir.Write(".PlayerDate.ini.tmp-1-2", "");
    target.Write(".Day.ini.tmp-3-4", "partial");
    // The target folder may belong to something else, so a temporary file of another name there
    // must survive.
    target.Write(".Other.ini.tmp-3-4", "not ours");
    // A folder of that name cannot be unlinked: it is listed, and recovery
    // still reads the journal.
    std::filesystem::create_directory(dir.File(".PlayerDate.ini.tmp-5-6"));
    dir.Write(kJournalFile, EncodeJournal(BookingJournal()));
    // The reverse of kHalfDone: here the totals have the booking and the day sheet does not, so
    // the rollback has to write the totals alone.
    dir.Write(kPlayerDateFile, *kAfter.playerDate);

    const LedgerRecovery recovery = RecoverLedgerFolder(dir.Dir());
    EXPECT_EQ(recovery.outcome, RecoveryOutcome::RolledBack);
    EXPECT_EQ(recovery.temporaryFilesLeft,
              std::vector<std::string>{dir.File(".PlayerDate.ini.tmp-5-6")});
    EXPECT_NE(DescribeRecovery(recovery).find(".PlayerDate.ini.tmp-5-6"), std::string::npos);
    // What is left: the folder that could not be unlinked, the link, the totals and the journal's
    // bytes under their undone name.
    EXPECT_EQ(DirEntries(dir.Dir()),
              (std::vector<std::string>{".PlayerDate.ini.tmp-5-6", "Day.ini", kUndoneChangeFile,
                                        "PlayerDate.ini"}));
    EXPECT_EQ(DirEntries(target.Dir()),
              (std::vector<std::string>{".Other.ini.tmp-3-4", "Day.ini"}));
    // The day sheet is read through its link, which must still lead to the contents from before
    // the change.
    EXPECT_EQ(Get(dir), kBefore);
}

// A dangling link named like the journal must not carry a booking's bytes to
// where it points.
TEST(LedgerRecovery, ABookingNeverWritesThroughALinkNamedLikeTheJournal) {
    TempDir dir, elsewhere;
    Put(dir, kBefore);
    // The target does not exist. Opening the link for writing with creation allowed would create
    // "stolen" and put the journal's bytes in it.
    std::filesystem::create_symlink(elsewhere.File("stolen"), dir.File(kJournalFile));
    IniStore ini(dir.Dir(), "jansettle");
    const SeatResults game = Game({300, -100, -100, -100});
    EXPECT_THROW(BookGame(ini, kKey, game), LedgerError); // the link is set aside first
    // With the link out of the way the same booking goes through: A goes from 5 to 305, and the
    // other three start from nothing.
    BookGame(ini, kKey, game);
    EXPECT_FALSE(elsewhere.Exists("stolen"));
    EXPECT_EQ(dir.Read(kDayFile), "[" + kKey + "]\r\nA=305\r\nB=-100\r\nC=-100\r\nD=-100\r\n\r\n");
}

} // namespace

namespace {

// A failing call in recovery's last step, renaming the journal, or the folder
// sync after it: once renamed, what recovery did stands and is told as done.
TEST(LedgerRecovery, AFaultAfterTheJournalIsRenamedIsNoFault) {
    // The rule checked at each failing call: if recovery returns, the journal's name is gone; if
    // it throws, the journal is still there to be used again. An error after the rename would
    // announce a failure for work that is already done.
    struct Case {
        const char* what;
        Files files;
        RecoveryOutcome outcome;
    };
    const Case cases[] = {
        {"set aside", kNewer, RecoveryOutcome::JournalSetAside},
        {"put back", kAfter, RecoveryOutcome::RolledBack},
    };
    for (const Case& c : cases) {
        FailingFileOps ops;
        ForEachFailingCall(ops, [&](int n) {
            SCOPED_TRACE(std::string(c.what) + ", failing call " + std::to_string(n));
            TempDir dir;
            Put(dir, c.files);
            // The folder is filled before the failure is armed, so the numbered call is one that
            // recovery makes.
            dir.Write(kJournalFile, EncodeJournal(BookingJournal()));
            ops.Reset({n}, EIO);
            bool renamed = false;
            try {
                const LedgerRecovery recovery = RecoverLedgerFolder(
                    dir.Dir(), [] { return LocalDateTime{2026, 1, 2, 3, 4, 5}; }, ops);
                EXPECT_EQ(recovery.outcome, c.outcome);
                renamed = true;
            } catch (const RecoveryError&) {
                EXPECT_TRUE(dir.Exists(kJournalFile)) << "a fault told although the journal moved";
            }
            EXPECT_EQ(!dir.Exists(kJournalFile), renamed);
        });
    }
}

} // namespace

namespace {

// "Ledger.undone" a second name of the journal (a hard link): renaming one
// name of a file to another does nothing, yet the journal's name must go, or
// it would be played back once more.
TEST(LedgerRecovery, AJournalWhoseUndoneNameIsAlreadyItsOwnStillLeavesItsName) {
    // Starts from the finished booking, so the rollback has real work to do and a journal that
    // stayed would matter: the next recovery would judge the files by it again.
    TempDir dir;
    Put(dir, kAfter);
    dir.Write(kJournalFile, EncodeJournal(BookingJournal()));
    std::filesystem::create_hard_link(dir.File(kJournalFile), dir.File(kUndoneChangeFile));
    EXPECT_EQ(RecoverLedgerFolder(dir.Dir()).outcome, RecoveryOutcome::RolledBack);
    EXPECT_EQ(Get(dir), kBefore);
    EXPECT_FALSE(dir.Exists(kJournalFile));
    // Removing the journal's name must leave the other name and its bytes alone.
    EXPECT_EQ(dir.Read(kUndoneChangeFile), EncodeJournal(BookingJournal()));
}

} // namespace
