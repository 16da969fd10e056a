// A load for one section keeps the sections before it unparsed where they
// are in saved form; whatever is read, written or saved afterwards must be
// what a whole load gives.
#include "storage/IniDocument.h"
#include "storage/IniSavedForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace ledger;

using namespace std::string_literals;

namespace {

const std::string kSavedForm = "[2026/12/01_19:00_Back]\r\nA=100\r\nB=-100\r\n\r\n"
                               "[Night]\r\nA=5\r\n\r\n"
                               "[2026/12/08_19:00_Back]\r\nA=-300\r\nC=300\r\n\r\n"
                               "[Night]\r\nB=7\r\nbare\r\n\r\n"
                               "[]\r\n\r\n";

// Files and the section the load is for: saved form throughout, and every
// way a file can leave it, early or late.
struct FileCase {
    const char* what;
    std::string bytes;
    std::string section;
};

const FileCase kFiles[] = {
    {"saved form, section last", kSavedForm + "[Run]\r\nA=1\r\n\r\n", "Run"},
    {"saved form, section absent", kSavedForm, "Run"},
    {"saved form, section repeated", kSavedForm, "Night"},
    {"saved form, section in other letter case", kSavedForm + "[run]\r\nA=1\r\n\r\n", "RUN"},
    {"saved form, empty section name", kSavedForm, ""},
    {"empty file", "", "Run"},
    {"lines before the first header", "x=1\r\n" + kSavedForm, "Run"},
    {"a comment in the middle", kSavedForm + ";note\r\n[Run]\r\nA=1\r\n\r\n", "Run"},
    {"two empty lines", kSavedForm + "\r\n[Run]\r\nA=1\r\n\r\n", "Run"},
    {"a line after the empty line", "[S]\r\nA=1\r\n\r\nB=2\r\n\r\n[Run]\r\nA=1\r\n\r\n", "Run"},
    {"no empty line before a header", "[S]\r\nA=1\r\n[Run]\r\nA=1\r\n\r\n", "Run"},
    {"no final empty line", kSavedForm + "[Run]\r\nA=1\r\n", "Run"},
    {"no final line break", kSavedForm + "[Run]\r\nA=1", "Run"},
    {"LF line ends", "[S]\nA=1\n\n[Run]\nA=1\n\n", "Run"},
    {"a lone CR", "[S]\r\nA=1\rB=2\r\n\r\n[Run]\r\nA=1\r\n\r\n", "Run"},
    {"blanks around =", "[S]\r\nA = 1\r\n\r\n[Run]\r\nA=1\r\n\r\n", "Run"},
    {"trailing blank", "[S]\r\nA=1 \r\n\r\n[Run]\r\nA=1\r\n\r\n", "Run"},
    {"blank inside the brackets", "[ S]\r\nA=1\r\n\r\n[Run]\r\nA=1\r\n\r\n", "Run"},
    {"header-shaped key line", "[S]\r\n[A=1]\r\n\r\n[Run]\r\nA=1\r\n\r\n", "Run"},
    {"trailing NUL bytes", kSavedForm + "[Run]\r\nA=1\r\n\r\n\0\0"s, "Run"},
    {"text after a NUL byte", kSavedForm + "\0[Run]\r\n"s, "Run"},
    {"byte-order mark", "\xEF\xBB\xBF" + kSavedForm, "Run"},
    {"non-saved form after the section", kSavedForm + "[Run]\r\nA = 1\r\n", "Night"},
};

// What a caller does after the load; each step is done on both documents.
struct Step {
    const char* what;
    std::function<void(IniDocument&)> apply;
};

const Step kSteps[] = {
    {"nothing", [](IniDocument&) {}},
    {"book into the section",
     [](IniDocument& doc) {
         doc.WriteString("Run", "A", "2");
         doc.WriteString("Run", "D", "-2");
     }},
    {"write a section in the head", [](IniDocument& doc) { doc.WriteString("Night", "A", "9"); }},
    {"write a new section", [](IniDocument& doc) { doc.WriteString("New", "A", "1"); }},
    {"turn case-sensitive, then write",
     [](IniDocument& doc) {
         doc.SetCaseSensitive(true);
         doc.WriteString("run", "A", "3");
     }},
};

// Every read a caller can make, as text, for comparing two documents.
std::string Reads(const IniDocument& doc) {
    std::string reads;
    for (const char* section : {"Run", "run", "Night", "S", "", "New", "2026/12/01_19:00_Back"}) {
        reads += std::string(section) + ":" + (doc.SectionExists(section) ? "1" : "0");
        for (const std::string& line : doc.ReadSectionValues(section))
            reads += "|" + line;
        reads += ":" + doc.ReadString(section, "A") + "\n";
    }
    return reads;
}

TEST(IniSectionLoadTest, ReadsWritesAndSavesAsAWholeLoadDoes) {
    for (const FileCase& file : kFiles) {
        for (const Step& step : kSteps) {
            SCOPED_TRACE(std::string(file.what) + ", then " + step.what);
            IniDocument whole;
            whole.LoadFromBytes(file.bytes);
            step.apply(whole);

            // Saved first: a save must not need the head parsed.
            IniDocument forSection;
            forSection.LoadFromBytesForSection(file.bytes, file.section);
            step.apply(forSection);
            EXPECT_EQ(forSection.Whole(), whole.Whole());
            EXPECT_EQ(forSection.SaveBytes(), whole.SaveBytes());

            // Read first, then saved after the reads have parsed the rest.
            IniDocument readFirst;
            readFirst.LoadFromBytesForSection(file.bytes, file.section);
            step.apply(readFirst);
            EXPECT_EQ(Reads(readFirst), Reads(whole));
            EXPECT_EQ(readFirst.ReadSections(), whole.ReadSections());
            EXPECT_EQ(readFirst.SectionCount(), whole.SectionCount());
            EXPECT_EQ(readFirst.SaveBytes(), whole.SaveBytes());
        }
    }
}

// The saved form is copied through as one run of the loaded bytes: a
// change of the last section leaves everything before it as it was.
TEST(IniSectionLoadTest, SavedFormBeforeTheSectionStaysByteForByte) {
    const std::string file = kSavedForm + "[Run]\r\nA=1\r\n\r\n";
    IniDocument doc;
    doc.LoadFromBytesForSection(file, "Run");
    doc.WriteString("Run", "A", "-5");
    EXPECT_EQ(doc.SaveBytes(), kSavedForm + "[Run]\r\nA=-5\r\n\r\n");
}

// The saved-form check reads 64 bytes at a time: one wrong byte anywhere,
// across a block's edge included, must give what the line-by-line rule gives.
TEST(IniSectionLoadTest, FastSavedFormCheckAgreesWithTheLineRule) {
    const std::string file = kSavedForm + kSavedForm + "[Run]\r\nA=1\r\nB==2\r\n\r\n[x]\r\n\r\n";
    for (const char* section : {"Run", "night", "x", ""}) {
        for (std::size_t at = 0; at <= file.size(); ++at) {
            for (const char wrong : {' ', '\t', ';', '\r', '\n', '[', ']', '='}) {
                for (const bool insert : {false, true}) {
                    std::string text = file;
                    if (insert)
                        text.insert(at, 1, wrong);
                    else if (at < text.size())
                        text[at] = wrong;
                    for (const bool caseSensitive : {false, true}) {
                        SCOPED_TRACE(::testing::Message()
                                     << section << " at " << at << " byte " << int(wrong)
                                     << (insert ? " inserted" : " replaced"));
                        ASSERT_EQ(SavedFormHeadEnd(text, section, caseSensitive),
                                  SavedFormHeadEndByLines(text, section, caseSensitive));
                    }
                }
            }
        }
    }
}

} // namespace
