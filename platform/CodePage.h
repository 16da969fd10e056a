#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Code page 932 (Shift_JIS) helpers. Stored text is kept as CP932 bytes in
// std::string; conversion to Unicode happens only at the window boundary.

// The UTF-8 byte-order mark: what an editor or a spreadsheet puts before a
// text it saves as UTF-8, and what the CSV export puts before its UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// CP932 bytes to UTF-8. A byte sequence with no Unicode form becomes U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);

// UTF-8 to CP932 bytes; nullopt when a character has no code page 932 form.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// UTF-8 to CP932 bytes, each character without a code page 932 form turned
// into "?".
std::string Utf8ToCp932Replacing(std::string_view utf8);

// True for a byte that starts a double-byte character of code page 932.
inline bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Removes every leading and trailing byte from 0x00 to 0x20. Inline: loading
// a data file trims every line.
inline std::string_view TrimControlBytes(std::string_view text) {
    auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!text.empty() && isControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isControl(text.back()))
        text.remove_suffix(1);
    return text;
}

// Upper-cases ASCII a-z only; the byte count never changes. The trail byte of
// a double-byte character is never folded, so distinct kanji never match.
std::string AsciiUpper(std::string_view text);

// Names equal after ASCII upper-casing (AsciiUpper), compared in place
// without copies.
bool SameTextAscii(std::string_view a, std::string_view b);

} // namespace platform
