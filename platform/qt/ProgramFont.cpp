#include "platform/qt/ProgramFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace {

constexpr int kWindowFontPixels = 12;

// The windows' own family first, then metric-compatible Japanese Gothic
// families, IPA fonts first.
const QStringList& preferredFamilies() {
    static const QStringList kFamilies = {
        QStringLiteral("ＭＳ Ｐゴシック"),  QStringLiteral("MS PGothic"),
        QStringLiteral("IPAPGothic"),       QStringLiteral("IPAGothic"),
        QStringLiteral("VL PGothic"),       QStringLiteral("TakaoPGothic"),
        QStringLiteral("Noto Sans CJK JP"),
    };
    return kFamilies;
}

// "Family [Foundry]", as the font database lists a family that more than one
// foundry makes, is that family.
QString withoutFoundry(const QString& listed) {
    const qsizetype bracket = listed.indexOf(QLatin1String(" ["));
    return bracket < 0 ? listed : listed.left(bracket);
}

} // namespace

QString windowFontFamily() {
    // An installed family asked for by its name is found at once. A family
    // Qt has to stand in for, or one with substitutes, costs a fontconfig
    // search for fallbacks per script it shows, most of start-up's text work.
    QStringList installed = QFontDatabase::families();
    for (QString& family : installed)
        family = withoutFoundry(family);
    for (const QString& family : preferredFamilies()) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    // None of them: Qt picks the system's font for each script.
    return preferredFamilies().front();
}

QFont windowFont() {
    QFont font(windowFontFamily());
    font.setPixelSize(kWindowFontPixels);
    return font;
}

void useWindowFontThroughout() {
    QApplication::setFont(windowFont());
}
