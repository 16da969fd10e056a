/*
 * Runs prepareDataFolder on a temporary folder and checks whether the program may go on, what the
 * user is told and which files remain. A test lays out the files, queues an answer for the box it
 * expects, makes the call, then compares the boxes shown and the directory listing. The cases
 * cover a clean folder, a change cut off halfway that is undone from its journal, a recovery that
 * cannot finish, and a lock that is refused or held elsewhere. The lock comes before recovery:
 * without it the files must stay exactly as found.
 */
#include "ui/DataFolderStartup.h"
#include "storage/LedgerTransaction.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TestFiles.h"
#include "support/TmpfsMount.h"

#include <QtTest>

#include <memory>

using namespace ledger;
using namespace platform;

namespace {

// The day file before the interrupted change, and so the content an undo has to bring back: A=5,
// against A=305 after it.
const std::string kDay = "[2003/11/08_9:05_Back]\r\nA=5\r\n\r\n";
const std::string kTotals = "[Participant]\r\nA=5\r\n\r\n";

} // namespace

class DataFolderStartupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<ScriptedMessageBoxes> boxes_;
    std::unique_ptr<AppContext> context_;

    // The data files after a change that was cut off, with its journal; a
    // torn journal never got its name (it was still being written).
    void putInterruptedChange(LedgerOperation operation, bool tornJournal) {
        // The journal holds the state before and after for both files. Day.ini existed, so its old
        // bytes are kept for the undo; PlayerDate.ini did not exist (empty state, no bytes), so
        // undoing the change means removing it.
        const std::string after = "[2003/11/08_9:05_Back]\r\nA=305\r\n\r\n";
        const std::string journal = EncodeJournal(
            {operation,
             0,
             {{"Day.ini", FileState::Of(kDay), FileState::Existing(after), kDay},
              {"PlayerDate.ini", FileState{}, FileState::Existing(kTotals), std::nullopt}}});
        // A torn journal is the first 40 bytes under a temporary name. Recovery must not take it
        // for a journal, but has to sweep it away.
        if (tornJournal)
            dir_->Write(".Ledger.journal.tmp-42-8", journal.substr(0, 40));
        else
            dir_->Write("Ledger.journal", journal);
        // Both files are written in their new state, as if the crash came after the last of them;
        // a left-over temporary file joins them, which the start has to remove as well.
        dir_->Write("Day.ini", after);
        dir_->Write("PlayerDate.ini", kTotals);
        dir_->Write(".Day.ini.tmp-42-7", "partial");
    }

private slots:
    void init() {
        dir_ = std::make_unique<TempDir>();
        boxes_ = std::make_unique<ScriptedMessageBoxes>();
        // The clock is a fixed default time, so no result here depends on when the test runs.
        context_ = std::make_unique<AppContext>(
            AppContext{*boxes_, dir_->Dir(), "jansettle", [] { return LocalDateTime{}; }});
    }

    void cleanup() {
        // A box that came up with no answer queued fails the test here, even if the test itself
        // did not look at the boxes.
        QVERIFY2(boxes_->Unexpected().isEmpty(), qPrintable(boxes_->Unexpected().join("; ")));
        // The context goes first because it was built from the boxes and the folder.
        context_.reset();
        boxes_.reset();
        dir_.reset();
    }

    void aCleanFolderStartsSilently() {
        dir_->Write("Day.ini", kDay);
        // Kept in a variable because the result carries the folder lock, which is checked below.
        const DataFolderStartup startup = prepareDataFolder(*context_);
        QVERIFY(startup.proceed);
        QVERIFY(startup.lock);
        QVERIFY(boxes_->Shown().isEmpty());
        QCOMPARE(DirEntries(dir_->Dir()), (std::vector<std::string>{"Day.ini", "Ledger.lock"}));
    }

    void anInterruptedChangeIsUndone_data() {
        // The operation travels as an int, which the test table can hold without registering the
        // enum; the test casts it back.
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("torn");
        // An empty text means that no box may appear; the test then queues no answer, and cleanup
        // would report one that did.
        QTest::addColumn<QString>("told");
        QTest::addRow("booking")
            << int(LedgerOperation::BookGame) << false
            << "前回の半荘の記録が完了していなかったため、記録を取り消しました。";
        QTest::addRow("take-back")
            << int(LedgerOperation::TakeBackGame) << false
            << "前回の半荘の削除が完了していなかったため、削除を取り消しました。";
        QTest::addRow("torn journal") << int(LedgerOperation::BookGame) << true << "";
    }

    void anInterruptedChangeIsUndone() {
        QFETCH(int, operation);
        QFETCH(bool, torn);
        QFETCH(QString, told);
        putInterruptedChange(static_cast<LedgerOperation>(operation), torn);
        if (!told.isEmpty())
            boxes_->Queue(BoxAnswer::Yes);

        const DataFolderStartup startup = prepareDataFolder(*context_);
        QVERIFY(startup.proceed);
        if (torn) {
            // The crash came before any data file was touched.
            QVERIFY(boxes_->Shown().isEmpty());
            // The helper writes the new state in this case too, so A=305 shows that a torn journal
            // leads to no undo: the data files stay as found and just the two temporary files go.
            QCOMPARE(dir_->Read("Day.ini"), std::string("[2003/11/08_9:05_Back]\r\nA=305\r\n\r\n"));
            QCOMPARE(DirEntries(dir_->Dir()),
                     (std::vector<std::string>{"Day.ini", "Ledger.lock", "PlayerDate.ini"}));
        } else {
            QCOMPARE(boxes_->Shown().size(), 1);
            QCOMPARE(boxes_->Shown().front().kind, BoxKind::Information);
            QCOMPARE(boxes_->Shown().front().text, told);
            QCOMPARE(boxes_->Shown().front().buttons, BoxButtons::Yes);
            QCOMPARE(dir_->Read("Day.ini"), kDay);
            // The undo removes PlayerDate.ini, which did not exist before the change, along with
            // the journal and the temporary file. The lock file stays in the folder.
            QCOMPARE(DirEntries(dir_->Dir()), (std::vector<std::string>{"Day.ini", "Ledger.lock"}));
        }
    }

    // Killed after the files were put back, before the box: the next start
    // still tells, once.
    void anUndoNeverToldIsToldAtTheNextStart() {
        putInterruptedChange(LedgerOperation::TakeBackGame, false);
        // Does the recovery step alone, with no box, which leaves the folder as a start killed at
        // that point would.
        RecoverLedgerFolder(dir_->Dir());
        QCOMPARE(dir_->Read("Day.ini"), kDay);
        boxes_->Queue(BoxAnswer::Yes);

        // The result is a temporary, so its lock is given up at the end of the statement. Held in
        // a variable, it would make the second call below find the folder in use.
        QVERIFY(prepareDataFolder(*context_).proceed);
        QCOMPARE(boxes_->Shown().size(), 1);
        QCOMPARE(boxes_->Shown().front().text,
                 QString("前回の半荘の削除が完了していなかったため、削除を取り消しました。"));
        QCOMPARE(DirEntries(dir_->Dir()), (std::vector<std::string>{"Day.ini", "Ledger.lock"}));

        QVERIFY(prepareDataFolder(*context_).proceed);
        // Still one box in total: telling the user has used up the notice, so the second start is
        // silent.
        QCOMPARE(boxes_->Shown().size(), 1);
    }

    // A folder that cannot be locked at all (flock and the lock file both
    // refused, as on some network file systems): nothing is recovered or
    // written, and the program ends after saying why.
    void noLockNoRecoveryNoWrite() {
        putInterruptedChange(LedgerOperation::BookGame, false);
        const auto before = DirEntries(dir_->Dir());
        struct NoLocks : LockCalls {
            // The comma expression sets errno and then returns -1, the way a failing system call
            // reports itself.
            int LockExclusive(int) override { return errno = ENOLCK, -1; }
            int LockRecord(int) override { return errno = ENOLCK, -1; }
        } noLocks;
        boxes_->Queue(BoxAnswer::Ok);

        const DataFolderStartup startup = prepareDataFolder(*context_, noLocks);
        QVERIFY(!startup.proceed);
        QCOMPARE(boxes_->Shown().size(), 1);
        QCOMPARE(boxes_->Shown().front().kind, BoxKind::Error);
        QVERIFY(boxes_->Shown().front().text.contains("をロックできません"));
        QVERIFY(boxes_->Shown().front().text.contains("終了します"));
        std::vector<std::string> withLockFile = before;
        // An empty lock file is the one addition allowed. The list is sorted again because the
        // listing it is compared with is in name order.
        withLockFile.push_back("Ledger.lock");
        std::sort(withLockFile.begin(), withLockFile.end());
        QCOMPARE(DirEntries(dir_->Dir()), withLockFile);
        QCOMPARE(dir_->Read("Day.ini"), std::string("[2003/11/08_9:05_Back]\r\nA=305\r\n\r\n"));
        QCOMPARE(dir_->Read("Ledger.lock"), std::string());
    }

    // Recovery that cannot put the files back (a full disk) says what to do
    // and ends the program instead of showing the half-booked files.
    void aRecoveryThatCannotFinishEndsTheProgram() {
        // A separate file system of 64k inside the temporary folder, small enough to fill up. As a
        // local it is gone before cleanup removes the folder around it.
        TmpfsMount tiny(dir_->Dir() + "mnt/", "size=64k");
        if (!tiny.Mounted())
            QSKIP(qPrintable("a tmpfs cannot be mounted here: " +
                             QString::fromStdString(tiny.Error())));
        // Points the program at the small file system for this test alone; init builds a new
        // context for the next one.
        context_->applicationDir = tiny.Path();
        const std::string after = "[S]\r\nA=305\r\n\r\n";
        const std::string before = "[S]\r\nA=5\r\n\r\n";
        WriteBytes(tiny.Path() + "Ledger.journal",
                   EncodeJournal(
                       {LedgerOperation::BookGame,
                        0,
                        {{"Day.ini", FileState::Of(before), FileState::Existing(after), before}}}));
        WriteBytes(tiny.Path() + "Day.ini", after);
        // Filled after the journal and the day file are in place, since they would no longer fit.
        // Writing back the old Day.ini then finds no room.
        QVERIFY(tiny.Fill(0));
        boxes_->Queue(BoxAnswer::Ok);

        const DataFolderStartup startup = prepareDataFolder(*context_);
        QVERIFY(!startup.proceed);
        QCOMPARE(boxes_->Shown().size(), 1);
        QCOMPARE(boxes_->Shown().front().kind, BoxKind::Error);
        QVERIFY2(boxes_->Shown().front().text.contains("空き容量を増やしてから"),
                 qPrintable(boxes_->Shown().front().text));
        QCOMPARE(ReadBytes(tiny.Path() + "Day.ini"), after);
        // The journal has to survive the failed attempt: it holds the old bytes, and a later start
        // with free space can still undo the change.
        QVERIFY(std::filesystem::exists(tiny.Path() + "Ledger.journal"));
    }

    void aSecondCopyIsToldAndTouchesNothing() {
        putInterruptedChange(LedgerOperation::BookGame, false);
        // Holds the lock through the whole test, standing in for the running program. The listing
        // is taken after this, so it already contains the lock file.
        auto running = FolderLock::TryAcquire(dir_->Dir());
        QVERIFY(running);
        const auto before = DirEntries(dir_->Dir());
        boxes_->Queue(BoxAnswer::Yes);

        const DataFolderStartup startup = prepareDataFolder(*context_);
        QVERIFY(!startup.proceed);
        QCOMPARE(boxes_->Shown().size(), 1);
        QCOMPARE(boxes_->Shown().front().kind, BoxKind::Information);
        QCOMPARE(boxes_->Shown().front().text, QString("jansettle はすでに起動しています。"));
        QCOMPARE(DirEntries(dir_->Dir()), before);
        // A=305 is the half-done state: the second copy must leave recovery alone, because the
        // journal may belong to a change the running program is still making.
        QCOMPARE(dir_->Read("Day.ini"), std::string("[2003/11/08_9:05_Back]\r\nA=305\r\n\r\n"));
    }
};

QTEST_MAIN(DataFolderStartupTest)
#include "DataFolderStartupTest.moc"
