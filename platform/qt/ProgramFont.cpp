#include "platform/qt/ProgramFont.h"

#include <QApplication>
#include <QStringList>

namespace {

constexpr int kWindowFontPixels = 12;

} // namespace

QString WindowFontFamily() {
    return QStringLiteral("ＭＳ Ｐゴシック");
}

QFont WindowFont() {
    QFont font(WindowFontFamily());
    font.setPixelSize(kWindowFontPixels);
    return font;
}

void InstallJapaneseFontSubstitution() {
    const QStringList gothic = {
        QStringLiteral("IPAPGothic"),       QStringLiteral("IPAGothic"),
        QStringLiteral("VL PGothic"),       QStringLiteral("TakaoPGothic"),
        QStringLiteral("Noto Sans CJK JP"),
    };
    for (const QString& family : {WindowFontFamily(), QStringLiteral("MS PGothic")}) {
        const QStringList present = QFont::substitutes(family);
        QStringList missing;
        for (const QString& substitute : gothic) {
            if (!present.contains(substitute, Qt::CaseInsensitive))
                missing << substitute;
        }
        if (!missing.isEmpty())
            QFont::insertSubstitutions(family, missing);
    }
}

void UseWindowFontThroughout() {
    InstallJapaneseFontSubstitution();
    QApplication::setFont(WindowFont());
}
