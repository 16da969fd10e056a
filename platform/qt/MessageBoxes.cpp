/*
 * Reduces the four kinds of box to calls of the one virtual show(), which is all an implementation
 * has to supply. Only error() composes its title and text, from the executable's name and the
 * message.
 */
#include "platform/qt/MessageBoxes.h"

#include <QCoreApplication>
#include <QFileInfo>

void MessageBoxes::warning(QWidget* owner, const QString& text, BoxButtons buttons) {
    show(owner, BoxKind::Warning, QStringLiteral("警告"), text, buttons);
}

void MessageBoxes::information(QWidget* owner, const QString& text, BoxButtons buttons) {
    show(owner, BoxKind::Information, QStringLiteral("情報"), text, buttons);
}

BoxAnswer MessageBoxes::confirm(QWidget* owner, const QString& text) {
    return show(owner, BoxKind::Confirmation, QStringLiteral("確認"), text, BoxButtons::YesNo);
}

void MessageBoxes::error(QWidget* owner, const QString& message) {
    show(owner, BoxKind::Error, applicationTitle(), errorBoxText(message), BoxButtons::Ok);
}

QString applicationTitle() {
    return applicationTitle(QCoreApplication::applicationFilePath());
}

QString applicationTitle(const QString& executablePath) {
    // Only the last extension goes: "My.Tool.exe" gives "My.Tool", then "My.tool". The first
    // letter keeps its case.
    const QString title = QFileInfo(executablePath).completeBaseName();
    return title.left(1) + title.mid(1).toLower();
}

QString errorBoxText(const QString& message) {
    if (message.endsWith(QLatin1Char('.')) || message.endsWith(QChar(u'。')))
        return message;
    // An empty message ends in neither stop, so it becomes ".".
    return message + QLatin1Char('.');
}
