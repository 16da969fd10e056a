#include "evening/NameMatch.h"

#include "platform/CodePage.h"

#include <string>

using namespace platform;

namespace evening {

namespace {

// The case folding of every character of code page 932 that has one.
char32_t FoldCase(char32_t c) {
    const auto in = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    if (in(U'A', U'Z') || in(0x0391, 0x03A9) || in(0x0410, 0x042F) || in(0xFF21, 0xFF3A))
        return c + 0x20; // Latin, Greek, Cyrillic, full-width Latin
    if (in(0x0400, 0x040F))
        return c + 0x50; // Ё
    if (in(0x2160, 0x216F))
        return c + 0x10; // Roman numerals
    return c;
}

// The code points of valid UTF-8, as Cp932ToUtf8 gives it, case folded.
std::u32string Folded(std::string_view cp932) {
    const std::string utf8 = Cp932ToUtf8(cp932);
    std::u32string folded;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? byte : byte & (0x7F >> length);
        for (std::size_t i = 1; i < length && at + i < utf8.size(); ++i)
            c = (c << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        folded += FoldCase(c);
        at += length;
    }
    return folded;
}

} // namespace

bool SameNameAsShown(std::string_view a, std::string_view b) {
    return Folded(a) == Folded(b);
}

} // namespace evening
