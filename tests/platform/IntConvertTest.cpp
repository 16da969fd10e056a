/*
 * Runs one table of texts through both integer conversions: where StrToInt throws ConvertError,
 * StrToIntDef must give the caller's default instead. A second test catches the error and compares
 * its message with the refused text.
 */
#include "platform/IntConvert.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace platform;

namespace {

struct IntegerCase {
    std::string text;
    std::optional<std::int32_t> value; // nullopt: not an integer
};

// Leading spaces are accepted, but no tab and no trailing space. A sign goes with decimal digits
// only. Hexadecimal texts start with $, x or 0x and are read as a 32-bit pattern: $FFFFFFFF is -1,
// and $100000000 needs a 33rd bit and is refused. Leading zeros do not count towards that limit.
const IntegerCase kStrictCases[] = {
    {"0", 0},
    {"42300", 42300},
    {"+5", 5},
    {"-160000", -160000},
    {"00042", 42},
    {"  12", 12},
    {"-2147483648", -2147483648},
    {"2147483647", 2147483647},
    {"$1f", 31},
    {"x1f", 31},
    {"X1F", 31},
    {"0x1F", 31},
    {"0X1f", 31},
    {"  $10", 16},
    {"$FFFFFFFF", -1},
    {"$80000000", -2147483648},
    {"$00000000FF", 255},
    {"", std::nullopt},
    {" ", std::nullopt},
    {"12 ", std::nullopt},
    {"\t12", std::nullopt},
    {"12a", std::nullopt},
    {"abc", std::nullopt},
    {"+ 5", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"--5", std::nullopt},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"-0x1F", std::nullopt},
    {"+$1F", std::nullopt},
    {"0x", std::nullopt},
    {"$", std::nullopt},
    {"$100000000", std::nullopt},
    {"$1G", std::nullopt},
    {"1.5", std::nullopt},
    {"\x82\x4f", std::nullopt}, // full-width zero
};

TEST(StrToInt, AcceptsExactlyTheIntegerTexts) {
    for (const auto& c : kStrictCases) {
        SCOPED_TRACE("text: '" + c.text + "'");
        if (c.value) {
            EXPECT_EQ(StrToInt(c.text), *c.value);
            // 77 is the value of no row, so a default given for a valid text would show.
            EXPECT_EQ(StrToIntDef(c.text, 77), *c.value);
        } else {
            EXPECT_THROW(StrToInt(c.text), ConvertError);
            EXPECT_EQ(StrToIntDef(c.text, 77), 77);
        }
    }
}

TEST(StrToInt, RefusalNamesTheTextInItsMessage) {
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "'abc' は整数ではありません"},
        {"", "'' は整数ではありません"},
        {"12 ", "'12 ' は整数ではありません"},
        {"\x8D\x62", "'甲' は整数ではありません"}, // code page 932 text shown as Unicode
    };
    // Caught by hand because the message is compared as well. It quotes the text untrimmed, as '12
    // ' shows.
    for (const auto& [text, message] : cases) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

} // namespace
