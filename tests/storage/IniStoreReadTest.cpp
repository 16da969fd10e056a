/*
 * Checks what IniStore's reads return: the integer parser and its default, the section and key
 * lists, and the existence checks. The parser test writes each text into a store that does not
 * save, while the other two load one mixed document from disk through the fixture's Open. Where a
 * section name occurs twice, the reads by name answer from the last one.
 */
#include "IniFixture.h"

#include <climits>

using namespace platform;

namespace {

TEST_F(IniTest, ReadIntegerParsesLenientlyOrGivesTheDefault) {
    // A hex text may start with 0x, x or $, but takes no sign, and it must fit in 32 bits:
    // $FFFFFFFF is read as the bit pattern of -1, while $100000000 needs a 33rd bit and gives the
    // default. Blanks may stand before a number, not after it or after its sign.
    const struct {
        std::string text;
        std::int32_t expected;
    } cases[] = {
        {"0x1F", 31},
        {"0X1f", 31},
        {"x1f", 31},
        {"$1f", 31},
        {"00042", 42},
        {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        {"$FFFFFFFF", -1},
        {"+7", 7},
        {"  7", 7},
        {"-0x1F", -99},
        {"+ 5", -99},
        {"12a", -99},
        {"0x", -99},
        {"2147483648", -99},
        {"$100000000", -99},
        {"", -99},
        {"7 ", -99},
        {"\"5\"", -99},
        {"'5'", -99},
    };
    auto ini = Open(std::nullopt);
    // With saving off the texts stay in memory exactly as written. A trip through the file would
    // trim them, and "7 " would come back as a valid 7.
    ini->SetAutoUpdate(false);
    for (const auto& c : cases) {
        SCOPED_TRACE("value \"" + c.text + "\"");
        ini->WriteString("S", "K", c.text);
        // No text in the table spells -99, so that result can only be the default.
        EXPECT_EQ(ini->ReadInteger("S", "K", -99), c.expected);
    }
    EXPECT_EQ(ini->ReadInteger("S", "Missing", -99), -99);
    EXPECT_EQ(ini->ReadInteger("Missing", "K", -99), -99);
}

// Duplicates, a header without lines and a bare line, read back from disk.
constexpr const char* kMixed = "[S]\r\nA=1\r\nabc\r\nA=2\r\n"
                               "[E]\r\n"
                               "[T]\r\nx=1\r\n[T]\r\ny=2\r\n";

TEST_F(IniTest, ListsFollowDocumentOrderAndTheLastSection) {
    auto ini = Open(kMixed);
    // The old entry shows that a read replaces the list's contents rather than adding to them.
    std::vector<std::string> strings{"left over"};
    ini->ReadSections(strings);
    EXPECT_EQ(strings, (std::vector<std::string>{"S", "E", "T", "T"}));
    ini->ReadSection("s", strings);
    // The bare line abc has no name and is listed as an empty string, so the list keeps one entry
    // per line.
    EXPECT_EQ(strings, (std::vector<std::string>{"A", "", "A"}));
    ini->ReadSectionValues("S", strings);
    EXPECT_EQ(strings, (std::vector<std::string>{"A=1", "abc", "A=2"}));
    ini->ReadSectionValues("T", strings);
    EXPECT_EQ(strings, std::vector<std::string>{"y=2"});
    ini->ReadSection("Missing", strings);
    EXPECT_TRUE(strings.empty());
    ini->ReadSectionValues("E", strings);
    EXPECT_TRUE(strings.empty());

    EXPECT_EQ(ini->ReadInteger("S", "A", 0), 2);
    // x stands only in the first [T], which the lookup does not fall back to.
    EXPECT_EQ(ini->ReadInteger("T", "x", -1), -1);
    EXPECT_EQ(ini->ReadInteger("T", "y", -1), 2);
}

TEST_F(IniTest, ExistenceChecks) {
    auto ini = Open(kMixed);
    // A section without lines, such as E, counts as not existing although ReadSections lists it.
    const struct {
        const char* section;
        bool exists;
    } sections[] = {{"S", true}, {"s", true}, {"E", false}, {"T", true}, {"Missing", false}};
    for (const auto& c : sections) {
        SCOPED_TRACE(c.section);
        EXPECT_EQ(ini->SectionExists(c.section), c.exists);
    }

    // The empty name is found in S because the bare line abc has an empty name; E has no line to
    // match it.
    const struct {
        const char* section;
        const char* ident;
        bool exists;
    } values[] = {{"S", "A", true}, {"S", "a", true},       {"S", "abc", false},
                  {"S", "", true},  {"T", "x", false},      {"T", "Y", true},
                  {"E", "", false}, {"Missing", "A", false}};
    for (const auto& c : values) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.ident);
        EXPECT_EQ(ini->ValueExists(c.section, c.ident), c.exists);
    }
}

} // namespace
