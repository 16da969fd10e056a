#include "platform/qt/MessageBoxes.h"

#include <QCoreApplication>
#include <QFileInfo>

void MessageBoxes::Warning(QWidget* owner, const QString& text, BoxButtons buttons) {
    Show(owner, BoxKind::Warning, QStringLiteral("警告"), text, buttons);
}

void MessageBoxes::Information(QWidget* owner, const QString& text, BoxButtons buttons) {
    Show(owner, BoxKind::Information, QStringLiteral("情報"), text, buttons);
}

BoxAnswer MessageBoxes::Confirm(QWidget* owner, const QString& text) {
    return Show(owner, BoxKind::Confirmation, QStringLiteral("確認"), text, BoxButtons::YesNo);
}

void MessageBoxes::Error(QWidget* owner, const QString& message) {
    Show(owner, BoxKind::Error, ApplicationTitle(), ErrorBoxText(message), BoxButtons::Ok);
}

QString ApplicationTitle() {
    return ApplicationTitle(QCoreApplication::applicationFilePath());
}

QString ApplicationTitle(const QString& executablePath) {
    const QString title = QFileInfo(executablePath).completeBaseName();
    return title.left(1) + title.mid(1).toLower();
}

QString ErrorBoxText(const QString& message) {
    if (message.endsWith(QLatin1Char('.')) || message.endsWith(QChar(u'。')))
        return message;
    return message + QLatin1Char('.');
}
