#include "ui/DataFolderStartup.h"
#include "platform/qt/ScriptedMessageBoxes.h"
#include "storage/LedgerTransaction.h"
#include "support/TestFiles.h"

#include <QtTest>

#include <memory>

namespace {

const std::string kDay = "[2003/11/08_9:05_Back]\r\nA=5\r\n\r\n";
const std::string kTotals = "[Participant]\r\nA=5\r\n\r\n";

} // namespace

class DataFolderStartupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDir> dir;
    std::unique_ptr<ScriptedMessageBoxes> boxes;
    std::unique_ptr<AppContext> context;

    // The data files after a change that was cut off, with its journal.
    void PutInterruptedChange(LedgerOperation operation, bool tornJournal) {
        const std::string journal =
            EncodeJournal({operation, {{"Day.ini", kDay}, {"PlayerDate.ini", std::nullopt}}});
        dir->Write("Ledger.journal", tornJournal ? journal.substr(0, 40) : journal);
        dir->Write("Day.ini", "[2003/11/08_9:05_Back]\r\nA=305\r\n\r\n");
        dir->Write("PlayerDate.ini", kTotals);
        dir->Write(".Day.ini.tmp-42-7", "partial");
    }

private slots:
    void init() {
        dir = std::make_unique<TempDir>();
        boxes = std::make_unique<ScriptedMessageBoxes>();
        context = std::make_unique<AppContext>(
            AppContext{*boxes, dir->Dir(), "jansettle", [] { return LocalDateTime{}; }});
    }

    void cleanup() {
        QVERIFY2(boxes->Unexpected().isEmpty(), qPrintable(boxes->Unexpected().join("; ")));
        context.reset();
        boxes.reset();
        dir.reset();
    }

    void aCleanFolderStartsSilently() {
        dir->Write("Day.ini", kDay);
        const DataFolderStartup startup = PrepareDataFolder(*context);
        QVERIFY(startup.proceed);
        QVERIFY(startup.lock);
        QVERIFY(boxes->Shown().isEmpty());
        QCOMPARE(DirEntries(dir->Dir()), std::vector<std::string>{"Day.ini"});
    }

    void anInterruptedChangeIsUndone_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("torn");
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
        PutInterruptedChange(static_cast<LedgerOperation>(operation), torn);
        if (!told.isEmpty())
            boxes->Queue(BoxAnswer::Yes);

        const DataFolderStartup startup = PrepareDataFolder(*context);
        QVERIFY(startup.proceed);
        if (torn) {
            // The crash came before any data file was touched.
            QVERIFY(boxes->Shown().isEmpty());
            QCOMPARE(dir->Read("Day.ini"), std::string("[2003/11/08_9:05_Back]\r\nA=305\r\n\r\n"));
            QCOMPARE(DirEntries(dir->Dir()),
                     (std::vector<std::string>{"Day.ini", "PlayerDate.ini"}));
        } else {
            QCOMPARE(boxes->Shown().size(), 1);
            QCOMPARE(boxes->Shown().front().kind, BoxKind::Information);
            QCOMPARE(boxes->Shown().front().text, told);
            QCOMPARE(boxes->Shown().front().buttons, BoxButtons::Yes);
            QCOMPARE(dir->Read("Day.ini"), kDay);
            QCOMPARE(DirEntries(dir->Dir()), std::vector<std::string>{"Day.ini"});
        }
    }

    void aSecondCopyIsToldAndTouchesNothing() {
        PutInterruptedChange(LedgerOperation::BookGame, false);
        const auto before = DirEntries(dir->Dir());
        auto running = FolderLock::TryAcquire(dir->Dir());
        QVERIFY(running);
        boxes->Queue(BoxAnswer::Yes);

        const DataFolderStartup startup = PrepareDataFolder(*context);
        QVERIFY(!startup.proceed);
        QCOMPARE(boxes->Shown().size(), 1);
        QCOMPARE(boxes->Shown().front().kind, BoxKind::Information);
        QCOMPARE(boxes->Shown().front().text, QString("jansettle はすでに起動しています。"));
        QCOMPARE(DirEntries(dir->Dir()), before);
        QCOMPARE(dir->Read("Day.ini"), std::string("[2003/11/08_9:05_Back]\r\nA=305\r\n\r\n"));
    }
};

QTEST_MAIN(DataFolderStartupTest)
#include "DataFolderStartupTest.moc"
