// A journal is played back only onto the files its own change wrote: copies of
// journals from earlier changes, other folders or backups are set aside, with
// the files as they are, however well their bytes fit.
#include "storage/Ledger.h"
#include "storage/LedgerRecovery.h"
#include "storage/LedgerTransaction.h"

#include "storage/LedgerFolder.h"
#include "support/FailingFileOps.h"
#include "support/GameResults.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ledger;
using namespace platform;
using namespace scoring;

namespace {

const std::string kKey = "2003/11/08_9:05_Back";
const std::string kStartTotals = "[Participant]\r\nA=5\r\nB=0\r\nC=0\r\nD=0\r\n\r\n";

const SeatResults kGame = Game({300, 100, -100, -300});

// The real calls, and a copy of the journal kept as each change commits: what
// a backup or a sync tool running meanwhile would pick up.
class JournalCopier : public FileOps {
public:
    std::vector<std::string> copies;
    int Unlink(const char* path) override {
        if (std::string(path).ends_with("/" + kJournalFile))
            copies.push_back(ReadBytes(path));
        return FileOps::Unlink(path);
    }
};

struct Folder {
    TempDir dir;
    JournalCopier ops;
    IniStore ini{dir.Dir(), "jansettle", ops};
    Folder() { dir.Write(kPlayerDateFile, kStartTotals); }
    std::pair<std::string, std::string> Files() const {
        return {dir.Read(kDayFile), dir.Read(kPlayerDateFile)};
    }
};

LedgerRecovery Recover(const Folder& folder) {
    return RecoverLedgerFolder(folder.dir.Dir(), [] { return LocalDateTime{2026, 1, 2, 3, 4, 5}; });
}

TEST(JournalIdentity, ACopiedJournalIsNeverPlayedBack) {
    struct Case {
        const char* what;
        // Books and takes back in `folder`, and returns the journal to put back.
        std::function<std::string(Folder& folder)> scenario;
    };
    const Case cases[] = {
        {"an earlier booking's journal, after the game was taken back and booked again",
         [](Folder& folder) {
             BookGame(folder.ini, kKey, kGame);
             TakeBackGame(folder.ini, kKey, kGame, nullptr);
             BookGame(folder.ini, kKey, kGame);
             return folder.ops.copies.at(0);
         }},
        {"a take-back's journal, after the take-back",
         [](Folder& folder) {
             BookGame(folder.ini, kKey, kGame);
             TakeBackGame(folder.ini, kKey, kGame, nullptr);
             return folder.ops.copies.at(1);
         }},
        {"the journal of another folder whose files are the same bytes",
         [](Folder& folder) {
             Folder other;
             BookGame(other.ini, kKey, kGame);
             BookGame(folder.ini, kKey, kGame);
             EXPECT_EQ(other.Files(), folder.Files());
             return other.ops.copies.at(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        const std::string journal = c.scenario(folder);
        const auto files = folder.Files();
        folder.dir.Write(kJournalFile, journal);

        EXPECT_EQ(ReadLedgerFolder(folder.dir.Dir()).journal, JournalUse::NotBelonging);
        const LedgerRecovery recovery = Recover(folder);
        EXPECT_EQ(recovery.outcome, RecoveryOutcome::JournalSetAside);
        EXPECT_EQ(recovery.reason, SetAsideReason::NotWrittenHere);
        EXPECT_NE(DescribeRecovery(recovery).find("写された控え"), std::string::npos);
        EXPECT_EQ(folder.Files(), files);
        EXPECT_EQ(folder.dir.Read(recovery.setAsideName), journal);
    }
}

// The journal of a change cut off before its commit, in the folder it was
// written in, is the one that is played back.
TEST(JournalIdentity, TheJournalOfAnInterruptedChangeIsPlayedBack) {
    Folder folder;
    BookGame(folder.ini, kKey, kGame);
    const auto before = folder.Files();
    FailingFileOps failing;
    IniStore ini(folder.dir.Dir(), "jansettle", failing);
    // Every call of the take-back fails from its commit (the journal's
    // unlink) on, so that not even its putting back can finish.
    failing.Reset({}, EIO);
    TakeBackGame(ini, kKey, kGame, nullptr);
    const int calls = failing.Calls();
    BookGame(folder.ini, kKey, kGame); // back where it was
    int unlinkAt = 0;
    for (int n = 1; n <= calls; ++n)
        unlinkAt = failing.Names()[n - 1] == "unlink" ? n : unlinkAt;
    std::set<int> fromTheCommitOn;
    for (int n = unlinkAt; n <= 10 * calls; ++n)
        fromTheCommitOn.insert(n);
    failing.Reset(fromTheCommitOn, EIO);
    EXPECT_THROW(TakeBackGame(ini, kKey, kGame, nullptr), LedgerError);
    ASSERT_TRUE(folder.dir.Exists(kJournalFile));

    EXPECT_EQ(ReadLedgerFolder(folder.dir.Dir()).journal, JournalUse::BeforeChange);
    const LedgerRecovery recovery = Recover(folder);
    EXPECT_EQ(recovery.outcome, RecoveryOutcome::RolledBack);
    EXPECT_EQ(recovery.operation, LedgerOperation::TakeBackGame);
    EXPECT_EQ(folder.Files(), before);
}

// A journal that turns up while the program runs is dealt with by the next
// change, which is then not made: the user sees what was done first.
TEST(JournalIdentity, AJournalFoundByAChangeIsToldAndTheChangeNotMade) {
    Folder folder;
    BookGame(folder.ini, kKey, kGame);
    TakeBackGame(folder.ini, kKey, kGame, nullptr);
    const std::string takeBack = folder.ops.copies.at(1);
    BookGame(folder.ini, kKey, kGame);
    const auto booked = folder.Files();

    folder.dir.Write(kJournalFile, takeBack);
    try {
        BookGame(folder.ini, kKey, kGame);
        FAIL() << "booked in the step that found a journal";
    } catch (const LedgerError& error) {
        EXPECT_NE(std::string(error.what()).find("もう一度操作してください。"), std::string::npos);
    }
    EXPECT_EQ(folder.Files(), booked);
    BookGame(folder.ini, kKey, kGame);
    EXPECT_NE(folder.Files(), booked);
}

// A journal written by the previous release (SHA-256, no inodes), left by a
// booking cut off before an upgrade: the new release still puts it back.
TEST(JournalIdentity, AJournalOfThePreviousReleaseIsStillPutBack) {
    const std::string fixtures = std::string(FIXTURES) + "previous-release/";
    const std::string dayBefore = ReadBytes(fixtures + "Day.ini.before");
    const std::string totalsBefore = ReadBytes(fixtures + "PlayerDate.ini.before");
    struct Case {
        const char* what;
        std::string day, totals;
    };
    const Case cases[] = {
        {"both files booked", ReadBytes(fixtures + "Day.ini.after"),
         ReadBytes(fixtures + "PlayerDate.ini.after")},
        {"only the day sheet booked", ReadBytes(fixtures + "Day.ini.after"), totalsBefore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write(kDayFile, c.day);
        dir.Write(kPlayerDateFile, c.totals);
        dir.Write(kJournalFile, ReadBytes(fixtures + "Ledger.journal"));

        const LedgerFolderRead shown = ReadLedgerFolder(dir.Dir());
        EXPECT_EQ(shown.journal, JournalUse::BeforeChange);
        EXPECT_EQ(shown.day.bytes, dayBefore);
        const LedgerRecovery recovery = RecoverLedgerFolder(dir.Dir());
        EXPECT_EQ(recovery.outcome, RecoveryOutcome::RolledBack);
        EXPECT_EQ(DescribeRecovery(recovery),
                  "前回の半荘の記録が完了していなかったため、記録を取り消しました。");
        EXPECT_EQ(dir.Read(kDayFile), dayBefore);
        EXPECT_EQ(dir.Read(kPlayerDateFile), totalsBefore);
    }
}

// Another program takes this change's journal away between its first rename
// and its commit: the change is reported as not made, and the files, which
// that program may have put back or booked on, are left to it.
TEST(JournalIdentity, AChangeWhoseJournalWasTakenIsReportedAsNotMade) {
    class TakingOps : public FileOps {
    public:
        std::function<void(const std::string& journal)> take;
        int taken = 0;
        int Rename(const char* from, const char* to) override {
            const int result = FileOps::Rename(from, to);
            if (std::string(to).ends_with("/" + kDayFile) && take) {
                take(DirectoryOf(to) + kJournalFile);
                ++taken;
            }
            return result;
        }
    };
    struct Case {
        const char* what;
        std::function<void(const std::string&)> take;
    };
    const Case cases[] = {
        {"deleted", [](const std::string& journal) { std::remove(journal.c_str()); }},
        {"replaced by a copy of itself",
         [](const std::string& journal) {
             const std::string bytes = ReadBytes(journal);
             std::remove(journal.c_str());
             WriteBytes(journal, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write(kPlayerDateFile, kStartTotals);
        TakingOps ops;
        ops.take = c.take;
        IniStore ini(dir.Dir(), "jansettle", ops);
        try {
            BookGame(ini, kKey, kGame);
            FAIL() << "reported as booked";
        } catch (const LedgerError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("半荘のデータを記録できませんでした。", 0), 0u) << message;
            EXPECT_NE(message.find("この変更は完了していません。"), std::string::npos) << message;
        }
        EXPECT_GT(ops.taken, 0) << "the journal was never taken";
    }
}

} // namespace
