#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <optional>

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

// Linux (iconv) and Windows (the system's tables) write and read the same
// bytes, where their tables differ too: the JIS forms that take their code
// page 932 look-alikes' codes, the NEC and IBM extensions, and the single
// bytes that stand for no character.
TEST(CodePage, BothSystemsConvertAlike) {
    const std::pair<std::string, std::optional<std::string>> toCp932[] = {
        {"～", "\x81\x60"},
        {"〜", "\x81\x60"},
        {"−", "\x81\x7C"},
        {"－", "\x81\x7C"},
        {"¬", "\x81\xCA"},
        {"‖", "\x81\x61"},
        {"—", "\x81\x5C"},
        {"¢", "\x81\x91"},
        {"£", "\x81\x92"},
        {"¥", "\\"},
        {"‾", "~"},
        {"￥", "\x81\x8F"},
        {"①", "\x87\x40"},
        {"ⅰ", "\xFA\x40"},
        {"髙", "\xFB\xFC"},
        {"㈱", "\x87\x8A"},
        {"ｱ", "\xB1"},
        {"･", "\xA5"},
        {"¦", std::nullopt},
        {"ø", std::nullopt},
        {"\xC2\x80", std::nullopt},
        {"\xEF\xA3\xB0", std::nullopt}, // U+0080, U+F8F0
        {"\xFF", std::nullopt},         // not UTF-8
    };
    for (const auto& [utf8, cp932] : toCp932) {
        EXPECT_EQ(Utf8ToCp932(utf8), cp932) << utf8;
        EXPECT_EQ(Utf8ToCp932Replacing(utf8), cp932.value_or("?")) << utf8;
    }
    const std::pair<std::string, std::string> toUtf8[] = {
        {"\x81\x60", "～"},
        {"\x81\x7C", "－"},
        {"\x81\x5F", "＼"},
        {"\x81\x5C", "―"},
        {"\x87\x40", "①"},
        {"\xED\x40", "纊"},
        {"\xFA\x40", "ⅰ"},
        {"\xB1", "ｱ"},
        {"\\~", "\\~"},
        {"\x80", "\xEF\xBF\xBD"},
        {"\xA0", "\xEF\xBF\xBD"},
        {"\xFD\xFE\xFF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xF0\x40", "\xEE\x80\x80"}, // user-defined area: U+E000
        {"\x85\x40"
         "a",
         "\xEF\xBF\xBD@a"}, // an unassigned pair: one byte skipped
    };
    for (const auto& [cp932, utf8] : toUtf8)
        EXPECT_EQ(Cp932ToUtf8(cp932), utf8) << utf8;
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
