#include "platform/qt/ProgramDesktop.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtDebug>

void UseProgramDesktop(const QString& icon) {
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        qWarning("Qt's Japanese translation (qtbase_ja) is not installed");
    QApplication::setWindowIcon(QIcon(icon));
}
