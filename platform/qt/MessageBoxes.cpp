#include "platform/qt/MessageBoxes.h"

#include <QCoreApplication>
#include <QFileInfo>

void MessageBoxes::Warning(const QString& text, BoxButtons buttons) {
    Show(BoxKind::Warning, QStringLiteral("警告"), text, buttons);
}

void MessageBoxes::Information(const QString& text, BoxButtons buttons) {
    Show(BoxKind::Information, QStringLiteral("情報"), text, buttons);
}

BoxAnswer MessageBoxes::Confirm(const QString& text) {
    return Show(BoxKind::Confirmation, QStringLiteral("確認"), text, BoxButtons::YesNo);
}

void MessageBoxes::Error(const QString& message) {
    Show(BoxKind::Error, ApplicationTitle(), ErrorBoxText(message), BoxButtons::Ok);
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
