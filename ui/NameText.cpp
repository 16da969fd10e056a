/*
 * Decodes stored name bytes to Unicode, by way of UTF-8.
 */
#include "ui/NameText.h"

#include "platform/CodePage.h"

using namespace platform;

QString nameForDisplay(const std::string& cp932Name) {
    return QString::fromStdString(Cp932ToUtf8(cp932Name));
}
