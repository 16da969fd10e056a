/*
 * Checks how IniDocument turns raw INI bytes into sections and lines, working on strings in
 * memory. A table pairs input bytes with the bytes SaveBytes gives back, so each load rule shows
 * as a difference between the two. Another test reads the parsed sections directly through
 * CopySections, and the last one checks Whole and CheckSavable on inputs with NUL bytes or a
 * byte-order mark.
 */
#include "storage/IniDocument.h"

#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

using namespace ledger;
using namespace platform;

using namespace std::string_literals;

namespace {

// Input file bytes and the loaded document, written as the bytes it saves as
// (the save rules are checked on their own in IniStoreWriteTest).
struct LoadCase {
    const char* what;
    std::string input;
    std::string document;
};

TEST(IniDocumentLoadTest, LoadRulesNormaliseTheDocument) {
    // Some literals are split because a hex escape takes every hex digit that follows it: \x1F
    // directly before A would read as one escape. Lines count only once a closed header has been
    // seen. In the unclosed case [S is no header, so it and A=1 are dropped, while [U comes after
    // [T] and stays there as a bare line. A byte-order mark works the same way: the first line no
    // longer starts with [, A=1 then belongs to no section, and nothing is left.
    const LoadCase cases[] = {
        {"saved form loads unchanged", "[Rule]\r\nRate=50\r\n\r\n", "[Rule]\r\nRate=50\r\n\r\n"},
        {"blanks around brackets, names and =", "  [ Rule ]  \r\n Rate = 50 \t\r\n",
         "[Rule]\r\nRate=50\r\n\r\n"},
        {"bytes 0x01-0x20 trimmed, 0x7F kept",
         "\x01[\x1FS\t]\x20\r\n\x1F"
         "A\x01=\x02"
         "1\r\nB=\x7F\r\n",
         "[S]\r\nA=1\r\nB=\x7F\r\n\r\n"},
        {"comments, empty lines, lines before first header dropped",
         "x=1\r\n; top\r\n\r\n[S]\r\n\r\n;A=0\r\n  ; B=0\r\nA=1\r\n", "[S]\r\nA=1\r\n\r\n"},
        {"header followed by comment is a bare line", "[Rule] ; note\r\n[S]\r\n[Rule] ; note\r\n",
         "[S]\r\n[Rule] ; note\r\n\r\n"},
        {"LF, CR and CR LF each end one line", "[S]\nA=1\rB=2\r\nC=3\n\rD=4",
         "[S]\r\nA=1\r\nB=2\r\nC=3\r\nD=4\r\n\r\n"},
        {"NUL ends the text", "[S]\r\nA=1\r\nB=2\0C=3\r\n[T]\r\n"s, "[S]\r\nA=1\r\nB=2\r\n\r\n"},
        {"split at the first =", "[S]\r\nA = b = c\r\n=5\r\nE=\r\n",
         "[S]\r\nA=b = c\r\n=5\r\nE=\r\n\r\n"},
        {"bare line trimmed", "[S]\r\n  abc  \r\n", "[S]\r\nabc\r\n\r\n"},
        {"repeated names kept in order", "[S]\r\nA=1\r\nA=2\r\n[T]\r\n[S]\r\nA=3\r\n",
         "[S]\r\nA=1\r\nA=2\r\n\r\n[T]\r\n\r\n[S]\r\nA=3\r\n\r\n"},
        {"empty header names a section", "[ ]\r\nA=1\r\n", "[]\r\nA=1\r\n\r\n"},
        {"unclosed header is no header", "[S\r\nA=1\r\n[T]\r\n[U\r\n", "[T]\r\n[U\r\n\r\n"},
        {"byte-order mark belongs to the first line", "\xEF\xBB\xBF[S]\r\nA=1\r\n", ""},
        {"code page 932 bytes kept, ] as second byte closes a header",
         "[\x83\x5D]\r\n\x8D\x62=\x89\xB3\r\n[ \x8D\x62 ]\r\n\x89\xB3\r\n",
         "[\x83\x5D]\r\n\x8D\x62=\x89\xB3\r\n\r\n[\x8D\x62]\r\n\x89\xB3\r\n\r\n"},
        {"only comments give an empty document", "; nothing\r\n\r\n", ""},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        IniDocument document;
        document.LoadFromBytes(c.input);
        EXPECT_EQ(document.SaveBytes(), c.document);
    }
}

TEST(IniDocumentLoadTest, LinesAreStoredAsKeyLinesAndBareLines) {
    IniDocument document;
    document.LoadFromBytes(" [ S ] \r\n A = 1 \r\n abc \r\n[S]\r\n");
    // The blanks are gone from the stored text itself, not just from the saved bytes. The second
    // [S] stays a section of its own, without lines, instead of being merged into the first.
    const std::vector<IniSection> sections = document.CopySections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].name, "S");
    EXPECT_EQ(sections[0].lines, (std::vector<std::string>{"A=1", "abc"}));
    EXPECT_EQ(sections[1].name, "S");
    EXPECT_TRUE(sections[1].lines.empty());
}

// A document that is not the whole file must never be saved over it.
TEST(IniDocumentLoadTest, KnowsWhetherTheFileLoadedWhole) {
    // The s suffix keeps the bytes after a NUL. A plain literal would end at the first one, and
    // the damaged cases would turn into whole ones.
    const std::pair<std::string, bool> cases[] = {
        {"[S]\r\nA=1\r\n", true},
        {"", true},
        {"[S]\r\nA=1\r\n\0\0\0"s, true},       // NUL bytes only at the end
        {"\0"s, true},                         // nothing but NUL bytes
        {"[S]\r\nA=1\0\0\0B=2\r\n"s, false},   // text after a NUL block
        {"[S]\r\nA=1\r\n\0\0\0\r\n"s, false},  // even a line end
        {"\xEF\xBB\xBF[S]\r\nA=1\r\n", false}, // a byte-order mark
        {"\xEF\xBB[S]\r\n", true},             // no mark, only its first bytes
    };
    for (const auto& [bytes, whole] : cases) {
        IniDocument document;
        document.LoadFromBytes(bytes);
        EXPECT_EQ(document.Whole(), whole) << "case " << (&bytes - &cases[0].first);
        if (!whole) {
            EXPECT_THROW(document.CheckSavable(), DamagedFileError);
        }
    }
}

} // namespace
