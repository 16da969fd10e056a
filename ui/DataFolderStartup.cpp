#include "ui/DataFolderStartup.h"

#include "platform/Exceptions.h"
#include "platform/qt/MessageBoxes.h"
#include "storage/LedgerLocks.h"
#include "storage/LedgerRecovery.h"

using namespace ledger;
using namespace platform;

namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// What the user can do about a recovery that could not finish.
QString recoveryAdvice(RecoveryFault fault, const std::string& folder) {
    switch (fault) {
    case RecoveryFault::NoSpace:
        return QStringLiteral("ディスクの空き容量が足りないため、前回の変更を元に戻せませんでした。"
                              "空き容量を増やしてから、もう一度起動してください。");
    case RecoveryFault::NotWritable:
        return QStringLiteral("フォルダー ") + text(folder) +
               QStringLiteral(" に書き込めないため、前回の変更を元に戻せませんでした。"
                              "フォルダーに書き込めるようにしてから、もう一度起動してください。");
    case RecoveryFault::Other:
        break;
    }
    return QStringLiteral("前回の変更を元に戻せませんでした。"
                          "ディスクとフォルダーを確かめてから、もう一度起動してください。");
}

// Takes the folder's lock; false when this copy must end (after telling why).
bool lockFolder(AppContext& context, LockCalls& locks, DataFolderStartup& startup) {
    try {
        startup.lock = FolderLock::TryAcquire(context.applicationDir, locks);
    } catch (const Exception& error) {
        // Without the lock another copy could be writing: nothing is read or
        // written, not even to finish an interrupted change.
        context.boxes.error(nullptr,
                            text(error.what()) +
                                QStringLiteral("\nデータファイルを守るため、終了します。"));
        return false;
    }
    if (startup.lock)
        return true;
    context.boxes.information(
        nullptr, text(context.executableName) + QStringLiteral(" はすでに起動しています。"),
        BoxButtons::Yes);
    return false;
}

// Finishes an interrupted change; false when it could not, and the files
// may hold part of it: the program must not show or book on them.
bool recoverFolder(AppContext& context, LockCalls& locks) {
    LedgerRecovery recovery;
    try {
        const auto linkedFolders = LockLinkedFolders(context.applicationDir, locks);
        recovery = RecoverLedgerFolder(context.applicationDir, context.clock);
    } catch (const RecoveryError& error) {
        context.boxes.error(nullptr, recoveryAdvice(error.Fault(), context.applicationDir) +
                                         QStringLiteral("\n") + text(error.what()));
        return false;
    }
    const QString told = text(DescribeRecovery(recovery));
    if (told.isEmpty())
        return true;
    if (recovery.outcome == RecoveryOutcome::RolledBack && recovery.setAsideName.empty() &&
        recovery.temporaryFilesLeft.empty())
        context.boxes.information(nullptr, told, BoxButtons::Yes);
    else
        context.boxes.warning(nullptr, told);
    // Told now: a kill before this line tells it again at the next start.
    ForgetUndoneChange(context.applicationDir);
    return true;
}

} // namespace

DataFolderStartup prepareDataFolder(AppContext& context, LockCalls& locks) {
    DataFolderStartup startup;
    try {
        startup.proceed = lockFolder(context, locks, startup) && recoverFolder(context, locks);
    } catch (const std::exception& error) {
        context.boxes.error(nullptr, text(error.what()));
        startup.proceed = false;
    }
    return startup;
}
