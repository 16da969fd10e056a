#include "FuzzCheck.h"
#include "IniProperties.h"
#include "IniReference.h"

#include "storage/IniDocument.h"
#include "storage/IniSavedForm.h"

using namespace ledger;

namespace {

// The names to look up: the first and the last few (a repeated name shows
// both whether a lookup finds the last match and whether it finds the first
// at all), each as it stands and with its letter case swapped, and a name
// that no loaded file holds (loading trims the byte 0x01 from every name).
// A file of many short sections must not make every input quadratic.
constexpr std::size_t kNamesFromEachEnd = 4;

std::vector<std::string> QueriesFor(const std::vector<std::string>& names) {
    std::vector<std::string> queries;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i == kNamesFromEachEnd && names.size() > 2 * kNamesFromEachEnd)
            i = names.size() - kNamesFromEachEnd;
        queries.push_back(names[i]);
        queries.push_back(SwapLetterCase(names[i]));
    }
    queries.push_back("\x01missing");
    return queries;
}

void CheckKeyReads(const IniDocument& doc, const IniSections& expected, const std::string& section,
                   const IniSection* found, bool caseSensitive) {
    for (const std::string& ident : QueriesFor(ReferenceLineNames(found))) {
        auto where = [&] {
            return "section \"" + Escaped(section) + "\" key \"" + Escaped(ident) + "\" in " +
                   Describe(expected);
        };
        Require(doc.ReadString(section, ident) ==
                    ReferenceRead(expected, section, ident, caseSensitive),
                "ReadString finds the value of the last matching line", where);
        Require(doc.FindValue(section, ident) ==
                    ReferenceFindValue(expected, section, ident, caseSensitive),
                "FindValue finds the value of the last matching line, or tells it is missing",
                where);
        Require(doc.ValueExists(section, ident) ==
                    ReferenceValueExists(expected, section, ident, caseSensitive),
                "ValueExists tells whether a line has that name, letter case ignored", where);
    }
}

void CheckReads(IniDocument& doc, const IniSections& expected, bool caseSensitive) {
    doc.SetCaseSensitive(caseSensitive);
    std::vector<std::string> names;
    for (const IniSection& section : expected)
        names.push_back(section.name);
    Require(doc.ReadSections() == names, "ReadSections lists every header in order",
            [&] { return Escaped(doc.ReadSections()) + " vs " + Escaped(names); });

    for (const std::string& section : QueriesFor(names)) {
        const IniSection* found = ReferenceFindSection(expected, section, caseSensitive);
        auto where = [&] {
            return "section \"" + Escaped(section) + "\" in " + Describe(expected);
        };
        Require(doc.ReadSection(section) == ReferenceLineNames(found),
                "ReadSection lists the line names of the last matching section", where);
        const std::vector<std::string> lines = found ? found->lines : std::vector<std::string>();
        Require(doc.ReadSectionValues(section) == lines,
                "ReadSectionValues gives the lines of the last matching section", where);
        Require(doc.SectionExists(section) ==
                    ReferenceSectionExists(expected, section, caseSensitive),
                "SectionExists needs a matching last section with a line", where);
        CheckKeyReads(doc, expected, section, found, caseSensitive);
    }
}

} // namespace

void CheckLoadedFile(std::string_view bytes) {
    auto input = [&] { return "input \"" + Escaped(bytes) + "\""; };
    IniDocument doc;
    doc.LoadFromBytes(std::string(bytes));
    const IniSections expected = ReferenceLoad(bytes);
    Require(doc.Whole() == ReferenceLoadsWhole(bytes),
            "the document is whole unless a byte-order mark or text after a NUL byte is lost",
            input);
    Require(SameSections(doc.CopySections(), expected), "the file loads as the load rules say",
            [&] {
                return input() + "\nloaded   " + Describe(doc.CopySections()) + "\nexpected " +
                       Describe(expected);
            });

    const std::string saved = doc.SaveBytes();
    Require(saved == ReferenceSave(expected), "the save writes exactly the bytes of the save rules",
            [&] { return input() + "\nsaved \"" + Escaped(saved) + "\""; });

    IniDocument again;
    again.LoadFromBytes(saved);
    Require(SameSections(again.CopySections(), doc.CopySections()),
            "a saved document loads back the same",
            [&] { return input() + "\nreloaded " + Describe(again.CopySections()); });
    Require(again.SaveBytes() == saved, "a second save writes the same bytes", input);

    // The check that lets a load for one section copy the rest through: its
    // fast scan finds what the line rule finds, and a save is in saved form.
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    for (const IniSection& section : expected) {
        Require(SavedFormHeadEnd(text, section.name, false) ==
                    SavedFormHeadEndByLines(text, section.name, false),
                "the saved-form scan agrees with the line rule", input);
    }
    const std::string noSuchName(saved.size() + 1, 'z');
    Require(SavedFormHeadEndByLines(saved, noSuchName, false) == saved.size(),
            "a save is in saved form", input);

    // The program itself never sets case sensitivity; the other setting is
    // tried on half of the inputs so that its lookups are covered too.
    CheckReads(doc, expected, bytes.size() % 2 == 1);
}
