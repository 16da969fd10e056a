// The store against the plain model of the format (IniReference.h) on many
// random documents: every load result, every lookup, every write and every
// saved byte must be the same.

#include "IniReference.h"
#include "storage/IniDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace ledger;

using namespace std::string_literals;

namespace {

// Names that collide in every way the match rules care about: letter case,
// code page 932 characters whose second byte is "]", "a" or "A" (never
// folded), blanks that loading trims, "=" and ";" inside, the empty name.
const std::vector<std::string> kNames = {
    "Rule",
    "rule",
    "RULE",
    "S",
    "s",
    "Participant",
    "2003/11/08_9:05_Back",
    "\x91\x49\x8E\xE8\x82\x50", // 選手１
    "\x91\x49\x8E\xE8\x82\x51", // 選手２
    "\x83\x5D",                 // a character whose second byte is "]"
    "\x83\x61",                 // second byte "a"
    "\x83\x41",                 // second byte "A"
    "\x83\x61z",
    "\x83\x41Z",
    "a=b",
    ";c",
    "",
    " x ",
    "\x82", // a lead byte alone at the end
    "a name of more than sixteen bytes",
};

const std::vector<std::string> kValues = {
    "0",        "50",  "-2100", "",
    "\"q\"",    " v ", "a=b",   "x\r\ny",
    "\x89\xB3", "\t",  "[T]",   "a value long enough to span sixteen-byte blocks = twice",
};

const std::vector<std::string> kBlanks = {"", "", "", " ", "\t", "\x01", "\x1F ", "  "};
const std::vector<std::string> kBreaks = {"\r\n", "\r\n", "\r\n", "\n", "\r", "\n\r"};

class RandomIni {
public:
    explicit RandomIni(std::uint32_t seed) : random_(seed) {}

    const std::string& Pick(const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random_)];
    }
    int Number(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    std::string Line() {
        switch (Number(10)) {
        case 0:
        case 1:
            return Blank() + "[" + Blank() + Pick(kNames) + Blank() + "]" + Blank();
        case 2:
            return "";
        case 3:
            return Blank() + ";" + Pick(kNames) + "=" + Pick(kValues);
        case 4:
            return Blank() + Pick(kNames) + Blank();
        case 5:
            return "[" + Pick(kNames) + "] ; note";
        case 6:
            return RandomBytes();
        default:
            return Blank() + Pick(kNames) + Blank() + "=" + Blank() + Pick(kValues) + Blank();
        }
    }

    std::string Document() {
        std::string bytes;
        if (Number(20) == 0)
            bytes += "\xEF\xBB\xBF";
        const int lines = Number(30);
        for (int i = 0; i < lines; ++i)
            bytes += Line() + Pick(kBreaks);
        if (Number(4) == 0)
            bytes += Line(); // a last line without a break
        switch (Number(12)) {
        case 0:
            bytes += "\0\0\0"s; // what a crash can leave
            break;
        case 1:
            bytes += "\0"s + Line() + "\r\n[Z]\r\nA=1\r\n";
            break;
        default:
            break;
        }
        return bytes;
    }

private:
    std::string Blank() { return Pick(kBlanks); }

    std::string RandomBytes() {
        static const char kBytes[] = "[]=; \t\r\n\x01\x20\x7F\x81\x5D\x61\x41\xE0\xFC"
                                     "aA";
        std::string bytes;
        const int size = Number(8);
        for (int i = 0; i < size; ++i)
            bytes += kBytes[Number(sizeof kBytes - 1)];
        return bytes;
    }

    std::mt19937 random_;
};

// The model's document with the letter-case setting its lookups follow.
struct Reference {
    IniSections sections;
    bool caseSensitive = false;
};

// Everything a caller can see of a document, the same in both.
void ExpectSame(const IniDocument& ours, const Reference& reference) {
    const IniSections& model = reference.sections;
    const bool caseSensitive = reference.caseSensitive;
    ASSERT_EQ(ours.SaveBytes(), ReferenceSave(model));
    const std::vector<IniSection> sections = ours.CopySections();
    ASSERT_EQ(sections.size(), model.size());
    for (size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i].name, model[i].name);
        EXPECT_EQ(sections[i].lines, model[i].lines);
    }
    std::vector<std::string> names;
    for (const IniSection& section : model)
        names.push_back(section.name);
    EXPECT_EQ(ours.ReadSections(), names);
    EXPECT_EQ(ours.CaseSensitive(), caseSensitive);
    for (const std::string& section : kNames) {
        const IniSection* found = ReferenceFindSection(model, section, caseSensitive);
        EXPECT_EQ(ours.SectionExists(section),
                  ReferenceSectionExists(model, section, caseSensitive))
            << section;
        EXPECT_EQ(ours.ReadSection(section), ReferenceLineNames(found)) << section;
        EXPECT_EQ(ours.ReadSectionValues(section),
                  found ? found->lines : std::vector<std::string>());
        for (const std::string& ident : kNames) {
            EXPECT_EQ(ours.FindValue(section, ident),
                      ReferenceFindValue(model, section, ident, caseSensitive))
                << section << " / " << ident;
            EXPECT_EQ(ours.ReadString(section, ident),
                      ReferenceRead(model, section, ident, caseSensitive));
            EXPECT_EQ(ours.ValueExists(section, ident),
                      ReferenceValueExists(model, section, ident, caseSensitive))
                << section << " / " << ident;
        }
    }
}

TEST(IniDifferentialTest, LoadsLooksUpAndSavesAsTheReference) {
    for (std::uint32_t seed = 1; seed <= 1500; ++seed) {
        RandomIni random(seed);
        const std::string bytes = random.Document();
        SCOPED_TRACE("seed " + std::to_string(seed));
        IniDocument ours;
        ours.LoadFromBytes(bytes);
        const Reference reference{ReferenceLoad(bytes)};
        ASSERT_EQ(ours.FileBytes(), bytes);
        EXPECT_EQ(ours.Whole(), ReferenceLoadsWhole(bytes));
        ExpectSame(ours, reference);
        if (HasFailure())
            return;
    }
}

// Writes in any order, with either letter-case rule, then a save and a reload.
TEST(IniDifferentialTest, WritesAsTheReference) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        RandomIni random(seed);
        const std::string bytes = random.Document();
        SCOPED_TRACE("seed " + std::to_string(seed));
        IniDocument ours;
        ours.LoadFromBytes(bytes);
        Reference reference{ReferenceLoad(bytes)};
        const int writes = 1 + random.Number(12);
        for (int i = 0; i < writes; ++i) {
            if (random.Number(8) == 0) {
                reference.caseSensitive = !reference.caseSensitive;
                ours.SetCaseSensitive(reference.caseSensitive);
            }
            const std::string section = random.Pick(kNames);
            const std::string ident = random.Pick(kNames);
            const std::string value = random.Pick(kValues);
            ours.WriteString(section, ident, value);
            ReferenceWrite(reference.sections, section, ident, value, reference.caseSensitive);
            ExpectSame(ours, reference);
            if (HasFailure())
                return;
        }
        const std::string saved = ours.SaveBytes();
        ours.LoadFromBytes(saved);
        reference.sections = ReferenceLoad(saved);
        ExpectSame(ours, reference);
        if (HasFailure())
            return;
    }
}

// A copied or moved document refers to its own bytes, also when they are
// short enough to sit inside the string object itself.
TEST(IniDifferentialTest, CopiesAndMovesKeepTheirText) {
    const std::pair<std::string, std::string> cases[] = {
        {"[S]\r\nA = 1\r\nB=2\r\n", "[S]\r\nA=1\r\nB=2\r\nC=3\r\n\r\n"},
        {"[S]\nB=2", "[S]\r\nB=2\r\nC=3\r\n\r\n"},
    };
    for (const auto& [bytes, saved] : cases) {
        IniDocument original;
        original.LoadFromBytes(bytes);
        original.WriteString("S", "C", "3");
        IniDocument copy = original;
        IniDocument moved = std::move(original);
        original = IniDocument();
        original.LoadFromBytes("[T]\r\nX=9\r\n");
        for (const IniDocument* document : {&copy, &moved}) {
            EXPECT_EQ(document->SaveBytes(), saved);
            EXPECT_EQ(document->ReadString("s", "b"), "2");
        }
    }
}

} // namespace
