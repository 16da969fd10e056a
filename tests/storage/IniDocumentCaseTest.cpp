// Letter case: the setting the document's lookups and writes follow, and the
// hash its section index files names under.
#include "storage/IniDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

using namespace ledger;

namespace {

TEST(IniDocumentCaseTest, OnlyTheLookupsFollowCaseSensitivityNeverValueExists) {
    IniDocument doc;
    doc.LoadFromBytes("[S]\r\nA=1\r\nabc\r\nA=2\r\n[T]\r\nx=1\r\n");
    doc.SetCaseSensitive(true);
    EXPECT_TRUE(doc.ValueExists("S", "a"));
    EXPECT_FALSE(doc.ValueExists("s", "A"));
    EXPECT_FALSE(doc.SectionExists("s"));
    EXPECT_EQ(doc.FindValue("S", "a"), std::nullopt);
    EXPECT_EQ(doc.FindValue("S", "A"), "2");
}

TEST(IniDocumentCaseTest, ACaseSensitiveDocumentAppendsNamesOfOtherCase) {
    IniDocument doc;
    doc.LoadFromBytes("[S]\r\nTaro=5\r\n");
    doc.SetCaseSensitive(true);
    doc.WriteString("S", "TARO", "6");
    doc.WriteString("s", "Taro", "7");
    EXPECT_EQ(doc.SaveBytes(), "[S]\r\nTaro=5\r\nTARO=6\r\n\r\n[s]\r\nTaro=7\r\n\r\n");
}

// The section index compares only names of equal hash: names that match
// without regard to letter case must hash alike, across the hash's
// eight-byte words and in its tail.
TEST(IniDocumentCaseTest, NamesThatMatchHashAlike) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Rule", "RULE"},
        {"rule", "RuLe"},
        {"Participant", "pARTICIPANT"},
        {"2003/11/08_9:05_Back", "2003/11/08_9:05_BACK"},
        {"\x83\x61z", "\x83\x61Z"}, // the trail byte 0x61 stays, the z folds
        {"\x91\x49\x8E\xE8\x82\x50x", "\x91\x49\x8E\xE8\x82\x50X"},
        {"a name of more than sixteen bytes", "A NAME OF MORE THAN SIXTEEN BYTES"},
    };
    for (const auto& [a, b] : cases) {
        SCOPED_TRACE(a);
        ASSERT_TRUE(SameIniName(a, b, false));
        EXPECT_EQ(IniNameHash(a), IniNameHash(b));
    }
}

} // namespace
