#include "FuzzCheck.h"
#include "IniProperties.h"
#include "IniReference.h"

#include "storage/IniDocument.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace ledger;

namespace {

constexpr std::size_t kMaxBaseFileLength = 512;
constexpr std::size_t kMaxWrites = 48;
constexpr std::size_t kMaxNameLength = 24;
constexpr std::size_t kMaxValueLength = 24;

struct Write {
    std::string section;
    std::string ident;
    std::string value;
};

// A name used before (as it was, or in the other letter case, so that
// writes land on existing sections and keys) or a new one.
std::string NextName(FuzzedDataProvider& in, std::vector<std::string>& used) {
    if (!used.empty() && in.ConsumeBool()) {
        const std::string& earlier =
            used[in.ConsumeIntegralInRange<std::size_t>(0, used.size() - 1)];
        return in.ConsumeBool() ? SwapLetterCase(earlier) : earlier;
    }
    used.push_back(in.ConsumeRandomLengthString(kMaxNameLength));
    return used.back();
}

// The writes the input describes, without those that the text format could
// not give back. Names come new from the input or from those used before,
// the names in the starting file included.
std::vector<Write> WritesWithinLimits(FuzzedDataProvider& in, const IniSections& start) {
    std::vector<Write> writes;
    std::vector<std::string> sections;
    std::vector<std::string> idents;
    for (const IniSection& section : start) {
        sections.push_back(section.name);
        for (const std::string& line : section.lines)
            idents.emplace_back(ReferenceLineName(line));
    }
    while (in.remaining_bytes() > 0 && writes.size() < kMaxWrites) {
        Write write;
        write.section = NextName(in, sections);
        write.ident = NextName(in, idents);
        write.value = in.ConsumeRandomLengthString(kMaxValueLength);
        if (SectionNameWithinLimits(write.section) && KeyLineWithinLimits(write.ident, write.value))
            writes.push_back(write);
    }
    return writes;
}

std::string Describe(const Write& write) {
    return "write \"" + Escaped(write.section) + "\" \"" + Escaped(write.ident) + "\" \"" +
           Escaped(write.value) + "\"";
}

} // namespace

void CheckWrittenDocument(std::string_view bytes) {
    FuzzedDataProvider in(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const bool caseSensitive = in.ConsumeBool();
    // Writes start on a loaded file: only a file can hold repeated names,
    // where a write must find the last match.
    const std::string base =
        in.ConsumeBytesAsString(in.ConsumeIntegralInRange<std::size_t>(0, kMaxBaseFileLength));
    IniDocument doc;
    doc.LoadFromBytes(base);
    doc.SetCaseSensitive(caseSensitive);
    IniSections expected = ReferenceLoad(base);
    const std::vector<Write> writes = WritesWithinLimits(in, expected);
    for (const Write& write : writes) {
        doc.WriteString(write.section, write.ident, write.value);
        ReferenceWrite(expected, write.section, write.ident, write.value, caseSensitive);
        Require(SameSections(doc.CopySections(), expected),
                "a write replaces the last matching key in place or appends it", [&] {
                    return Describe(write) + "\ngave     " + Describe(doc.CopySections()) +
                           "\nexpected " + Describe(expected);
                });
        Require(doc.ReadString(write.section, write.ident) == write.value,
                "a written value reads back under its own name", [&] { return Describe(write); });
    }

    // Loaded for the section of the first write, the same writes save the
    // same bytes and read the same, the sections before it unparsed or not.
    if (!writes.empty()) {
        IniDocument forSection;
        forSection.SetCaseSensitive(caseSensitive);
        forSection.LoadFromBytesForSection(base, writes.front().section);
        for (const Write& write : writes)
            forSection.WriteString(write.section, write.ident, write.value);
        Require(forSection.SaveBytes() == doc.SaveBytes(),
                "a load for one section saves what a whole load saves",
                [&] { return Describe(writes.front()); });
        for (const Write& write : writes) {
            Require(forSection.ReadString(write.section, write.ident) ==
                        doc.ReadString(write.section, write.ident),
                    "a load for one section reads what a whole load reads",
                    [&] { return Describe(write); });
        }
    }

    IniDocument back;
    back.LoadFromBytes(doc.SaveBytes());
    back.SetCaseSensitive(caseSensitive);
    Require(SameSections(back.CopySections(), doc.CopySections()),
            "a document written within the format's limits loads back the same", [&] {
                return "written  " + Describe(doc.CopySections()) + "\nreloaded " +
                       Describe(back.CopySections());
            });
    for (const Write& write : writes) {
        Require(back.ReadString(write.section, write.ident) ==
                    doc.ReadString(write.section, write.ident),
                "every key reads the same after the reload", [&] { return Describe(write); });
    }
}
