#include "evening/ParticipantName.h"

#include "platform/CodePage.h"
#include "storage/Ledger.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace evening;
using namespace ledger;

namespace {

const std::string kSpace = "\x81\x40"; // full-width space U+3000

struct TrimCase {
    const char* what;
    std::string text;
    std::string left;  // TrimSpacesLeft
    std::string right; // TrimSpacesRight
};

TEST(TrimSpaces, AsciiAndFullWidthSpacesByWholeCharacters) {
    const TrimCase cases[] = {
        {"empty", "", "", ""},
        {"only spaces of both kinds", " " + kSpace + "  " + kSpace, "", ""},
        {"both ends", kSpace + " abc " + kSpace, "abc " + kSpace, kSpace + " abc"},
        {"inner spaces stay", "a b" + kSpace + "c", "a b" + kSpace + "c", "a b" + kSpace + "c"},
        {"control byte stops the scan", kSpace + "\tabc\t" + kSpace, "\tabc\t" + kSpace,
         kSpace + "\tabc\t"},
        // 0x88 0x81 is one kanji; the 0x81 0x40 behind its lead byte is no space.
        {"0x81 0x40 across a character boundary", "x\x88\x81\x40", "x\x88\x81\x40",
         "x\x88\x81\x40"},
        {"full-width equals sign then @", "\x81\x81\x40", "\x81\x81\x40", "\x81\x81\x40"},
        {"lone lead byte at the end", "abc\x81", "abc\x81", "abc\x81"},
        {"lone lead byte after spaces", kSpace + "\x81", "\x81", kSpace + "\x81"},
        {"lead byte swallows a space", "abc\x81 ", "abc\x81 ", "abc\x81 "},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TrimSpacesLeft(c.text), c.left);
        EXPECT_EQ(TrimSpacesRight(c.text), c.right);
        EXPECT_EQ(TrimSpaces(c.text), TrimSpacesRight(c.left));
    }
}

TEST(TrimParticipantName, ControlBytesOnlyAtTheVeryEnds) {
    const std::pair<std::string, std::string> cases[] = {
        {" " + kSpace + "abc" + kSpace + " ", "abc"},
        {"\t\r\nabc" + kSpace + "\n", "abc"},
        {kSpace + "\tabc", "\tabc"},     // behind a leading full-width space
        {"abc\x01" + kSpace, "abc\x01"}, // in front of a trailing one
        {"\x01 " + kSpace + " \x02", ""},
    };
    for (const auto& [typed, name] : cases)
        EXPECT_EQ(TrimParticipantName(typed), name) << typed;
}

TEST(FindNameFault, NamesTheDataFilesCouldNotGiveBack) {
    const std::pair<std::string, NameFault> cases[] = {
        {"abc", NameFault::None},
        {"a,b", NameFault::None},
        {"\x8D\x62", NameFault::None}, // 甲
        {"a;b", NameFault::None},
        {"[abc", NameFault::None},
        {"abc]", NameFault::None},
        {"a[b]", NameFault::None},
        {"[", NameFault::None},
        {"[\x83\x5D", NameFault::None},   // ends in the trail byte 0x5D of ゾ, not in "]"
        {"\x81\x81", NameFault::None},    // full-width equals sign
        {"\x81=", NameFault::EqualsSign}, // behind a lead byte all the same
        {"\x81\n", NameFault::ControlCharacter},
        // Byte sequences no conversion gives: a lead byte without its trail byte.
        {"abc\x81", NameFault::NotInCodePage},
        {"\x81 ", NameFault::NotInCodePage},
        {"\x81\xFD", NameFault::NotInCodePage},
        {"\x81\x3F", NameFault::NotInCodePage},
        {"a=b", NameFault::EqualsSign},
        {"=", NameFault::EqualsSign},
        {";abc", NameFault::CommentMark},
        {"[abc]", NameFault::SectionHeader},
        {"[]", NameFault::SectionHeader},
        {"[\x8D\x62]", NameFault::SectionHeader},
        {"a\tb", NameFault::ControlCharacter},
        {"\x01"
         "abc",
         NameFault::ControlCharacter},
        {"a\rb", NameFault::ControlCharacter},
        {"a\nb", NameFault::ControlCharacter},
        {std::string("a\0b", 3), NameFault::ControlCharacter},
        {"abc\x7F", NameFault::ControlCharacter},
    };
    for (const auto& [name, fault] : cases)
        EXPECT_EQ(FindNameFault(name), fault) << name;
}

// Every name that passes the trim and the checks is read back from the file
// as the very key it was registered under: its money can always be found.
TEST(ParticipantName, EveryAcceptedNameComesBackAsTheSameKey) {
    // The last three: ゾ, whose trail byte is "]"; the full-width equals sign;
    // a lead byte, which pairs with whatever follows it.
    const std::vector<std::string> pieces = {" ",  kSpace, "=", ";",        "[",        "]",
                                             "\t", "\x7F", "a", "\x83\x5D", "\x81\x81", "\x81"};
    std::vector<std::string> accepted;
    const std::size_t n = pieces.size();
    for (std::size_t i = 0; i < n * n * n; ++i) {
        const std::string typed = pieces[i % n] + pieces[i / n % n] + pieces[i / n / n];
        const std::string name = TrimParticipantName(typed);
        if (name.empty() || FindNameFault(name) != NameFault::None)
            continue;
        if (std::find(accepted.begin(), accepted.end(), name) == accepted.end())
            accepted.push_back(name);
    }
    ASSERT_GT(accepted.size(), 300u);

    TempDir dir;
    IniStore ini(dir.Dir(), "jansettle");
    for (const std::string& name : accepted)
        RegisterParticipant(ini, name);
    EXPECT_EQ(ReadParticipants(ini), accepted);
}

} // namespace
