#include "ui/NameText.h"

#include "platform/CodePage.h"

#include <QList>

QString NameForDisplay(const std::string& cp932Name) {
    return QString::fromStdString(Cp932ToUtf8(cp932Name));
}

std::string TypedTextBytes(const QString& text) {
    if (auto bytes = Utf8ToCp932(text.toStdString()))
        return *bytes;
    std::string bytes;
    for (const char32_t codePoint : text.toUcs4()) {
        const auto character = Utf8ToCp932(QString::fromUcs4(&codePoint, 1).toStdString());
        bytes += character.value_or("?");
    }
    return bytes;
}
