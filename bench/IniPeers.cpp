/*
 * Loads an INI file with three other parsers and returns the number of values each one found. inih
 * only calls back for each pair, so AddValue builds a document for it, while SimpleIni and
 * QSettings fill their own.
 */
#include "IniPeers.h"

#include <QSettings>
#include <QStringList>
// Code page 932 bytes are kept as they are: no wide-character conversion.
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <ini.h>

#include <cstring>
#include <vector>

namespace peers {

namespace {

struct Document {
    struct Section {
        std::string name;
        std::vector<std::string> lines;
    };
    std::vector<Section> sections;
    std::size_t values = 0;
};

int AddValue(void* user, const char* section, const char* name, const char* value) {
    auto* document = static_cast<Document*>(user);
    // Compares with the last section only, so a name that comes back later in the file starts a
    // second entry.
    if (document->sections.empty() || document->sections.back().name != section)
        document->sections.push_back({section, {}});
    std::string line = name;
    line += '=';
    line += value;
    document->sections.back().lines.push_back(std::move(line));
    ++document->values;
    // Non-zero tells inih the pair was accepted; 0 would count as an error on that line.
    return 1;
}

} // namespace

std::size_t LoadWithInih(const std::string& path) {
    Document document;
    // Negative means the file could not be opened or memory ran out. A malformed line gives its
    // positive line number, and the values read are still counted.
    if (ini_parse(path.c_str(), AddValue, &document) < 0)
        return 0;
    return document.values;
}

std::size_t LoadWithSimpleIni(const std::string& path) {
    CSimpleIniA ini(false, true);
    if (ini.LoadFile(path.c_str()) < 0)
        return 0;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    std::size_t values = 0;
    for (const auto& section : sections)
        values += static_cast<std::size_t>(ini.GetSectionSize(section.pItem));
    return values;
}

std::size_t LoadWithQSettings(const std::string& path) {
    QSettings settings(QString::fromStdString(path), QSettings::IniFormat);
    std::size_t values = 0;
    for (const QString& key : settings.allKeys())
        values += settings.value(key).isValid() ? 1 : 0;
    return values;
}

} // namespace peers
