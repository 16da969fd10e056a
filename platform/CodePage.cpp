#include "platform/CodePage.h"

#include <cstddef>

namespace platform {

namespace {

unsigned char AsciiUpperByte(unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

} // namespace

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (std::size_t i = 0; i < upper.size(); ++i) {
        char& c = upper[i];
        if (IsLeadByte(static_cast<unsigned char>(c)))
            ++i; // a trail byte is part of a double-byte character, not a letter
        else if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // While the bytes so far match, both texts are at the same place of a
    // double-byte character, so one flag serves both: the byte after a lead
    // byte is never folded.
    bool trail = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y && (trail || AsciiUpperByte(x) != AsciiUpperByte(y)))
            return false;
        trail = !trail && IsLeadByte(x);
    }
    return true;
}

} // namespace platform
