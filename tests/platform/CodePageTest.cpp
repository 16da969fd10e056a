#include "platform/CodePage.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(CodePage, NamesRoundTripBetweenCp932AndUtf8) {
    const std::pair<std::string, std::string> names[] = {
        {"\x8D\x62", "甲"}, {"\x89\xB3", "乙"},
        {"\x83\x5C", "ソ"}, // second byte is the 0x5C of the yen sign
        {"\x83\x5D", "ゾ"}, // second byte is "]"
        {"abc", "abc"},
    };
    for (const auto& [cp932, utf8] : names) {
        EXPECT_EQ(Cp932ToUtf8(cp932), utf8);
        EXPECT_EQ(Utf8ToCp932(utf8), cp932);
    }
}

TEST(CodePage, TextWithoutCp932FormIsRefused) {
    EXPECT_EQ(Utf8ToCp932("😀"), std::nullopt);
    EXPECT_EQ(Utf8ToCp932("a\xC3\xA9"), std::nullopt); // é
}

// Typed points keep every character code page 932 holds; any other, of
// whatever UTF-8 length, becomes one "?".
TEST(CodePage, ReplacingConversionMarksEachCharacterWithoutCp932Form) {
    const std::pair<std::string, std::string> texts[] = {
        {"42300", "42300"},
        {"85€", "85?"},
        {"１２３", "\x82\x50\x82\x51\x82\x52"},
        {"😀1", "?1"},
        {"a€bé😀c甲", "a?b??c\x8D\x62"},
        {"\xEF\xBF\xBD", "?"}, // U+FFFD, what a broken UTF-16 text gives
        {"", ""},
    };
    for (const auto& [utf8, cp932] : texts)
        EXPECT_EQ(Utf8ToCp932Replacing(utf8), cp932) << utf8;
}

TEST(CodePage, InvalidBytesBecomeReplacementCharacters) {
    EXPECT_EQ(Cp932ToUtf8("a\x81"), "a\xEF\xBF\xBD");
}

TEST(CodePage, ByteHelpers) {
    EXPECT_EQ(TrimControlBytes(std::string("\t\x01 ab c \r\n\0", 11)), "ab c");
    EXPECT_EQ(TrimControlBytes(" \x1F "), "");
    EXPECT_EQ(AsciiUpper("abz\x8D\x62xyZ"), "ABZ\x8D\x62XYZ");
    EXPECT_TRUE(SameTextAscii("Taro", "TARO"));
    EXPECT_FALSE(SameTextAscii("Taro", "Tar"));
    EXPECT_TRUE(IsLeadByte(0x81));
    EXPECT_TRUE(IsLeadByte(0xFC));
    EXPECT_FALSE(IsLeadByte(0xA0)); // half-width katakana are single bytes
    EXPECT_FALSE(IsLeadByte('A'));
}

} // namespace
