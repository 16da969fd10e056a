/*
 * Runs a table of name pairs, given as code page 932 bytes, through SameNameAsShown and compares
 * each answer with the one the row expects.
 */
#include "evening/NameMatch.h"

#include <gtest/gtest.h>

#include <string>

using namespace evening;

TEST(SameNameAsShown, LetterCaseAsideInEveryAlphabetOfTheCodePage) {
    struct Case {
        const char* what;
        std::string a;
        std::string b;
        bool same;
    };
    // No single offset links the letter cases: Cyrillic 0x40 pairs with 0x70, 0x30 higher, but
    // 0x60 with 0x91, 0x31 higher.
    const Case cases[] = {
        {"ASCII", "abc", "ABC", true},
        {"full-width Latin", "\x82\x60\x82\x79", "\x82\x81\x82\x9A", true}, // ＡＺ, ａｚ
        {"Greek", "\x83\x9F\x83\xB6", "\x83\xBF\x83\xD6", true},            // ΑΩ, αω
        {"Cyrillic, Ё included", "\x84\x40\x84\x46\x84\x60", "\x84\x70\x84\x76\x84\x91", true},
        {"Roman numerals", "\x87\x54\x87\x5D", "\xEE\xEF\xEE\xF8", true}, // ⅠⅩ, ⅰⅹ
        // 纊 as the NEC-selected IBM extension and as the IBM extension.
        {"two byte forms of one kanji", "\xED\x40", "\xFA\x5C", true},
        {"full-width and ASCII differ", "\x82\x60", "A", false},
        {"kanji whose second bytes differ by 0x20", "\x88\x9F", "\x88\xBF", false}, // 亜, 旭
        {"half-width katakana and ASCII", "\xB1", "1", false},
        {"longer name", "abc", "abcd", false},
    };
    // EXPECT_EQ lets the loop go on after a failure, and the label tells which row it was.
    for (const Case& c : cases)
        EXPECT_EQ(SameNameAsShown(c.a, c.b), c.same) << c.what;
}
