#include "platform/qt/ProgramDesktop.h"

#include "platform/qt/DeferredIcon.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtDebug>

void useProgramDesktop(const QString& icon) {
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        qWarning("Qt's Japanese translation (qtbase_ja) is not installed");
    // Made when the window system first asks for its images (X11 and Wayland
    // as a window is created; never where no icon is shown, as offscreen):
    // loading the SVG icon engine is most of its cost.
    QApplication::setWindowIcon(deferredIcon([icon] { return QIcon(icon); }));
}
