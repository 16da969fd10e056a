#include "ui/DataFolderStartup.h"

#include "platform/qt/CommandWrapper.h"
#include "storage/LedgerTransaction.h"

namespace {

QString UndoneChangeText(LedgerOperation operation) {
    switch (operation) {
    case LedgerOperation::BookGame:
        return QStringLiteral("前回の半荘の記録が完了していなかったため、記録を取り消しました。");
    case LedgerOperation::TakeBackGame:
        return QStringLiteral("前回の半荘の削除が完了していなかったため、削除を取り消しました。");
    case LedgerOperation::WriteRules:
    case LedgerOperation::RegisterParticipant:
        break;
    }
    return QStringLiteral("前回の保存が完了していなかったため、取り消しました。");
}

} // namespace

DataFolderStartup PrepareDataFolder(AppContext& context) {
    DataFolderStartup startup;
    // A folder that cannot even be locked is shown and start-up goes on: the
    // program can still show what is there.
    RunCommand(context.boxes, [&] {
        startup.lock = FolderLock::TryAcquire(context.applicationDir);
        if (startup.lock)
            return;
        context.boxes.Information(QString::fromStdString(context.executableName) +
                                      QStringLiteral(" はすでに起動しています。"),
                                  BoxButtons::Yes);
        startup.proceed = false;
    });
    if (!startup.proceed)
        return startup;
    RunCommand(context.boxes, [&] {
        const LedgerRecovery recovery = RecoverLedgerFolder(context.applicationDir);
        if (recovery.Outcome == RecoveryOutcome::RolledBack)
            context.boxes.Information(UndoneChangeText(recovery.Operation), BoxButtons::Yes);
    });
    return startup;
}
