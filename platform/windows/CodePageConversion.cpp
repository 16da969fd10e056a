#include "platform/CodePage.h"

#include <windows.h>

namespace platform {

namespace {

constexpr UINT kCodePage932 = 932;

// Where Linux's iconv and the Windows tables differ, both builds give
// iconv's answer, so that they write and show the same bytes: the JIS forms
// of nine characters take the codes of their code page 932 look-alikes, and
// the single bytes 0x80, 0xA0 and 0xFD to 0xFF stand for no character
// (Windows reads them as U+0080 and U+F8F0 to U+F8F3).
wchar_t Cp932LookAlike(wchar_t c) {
    switch (c) {
    case 0x301C:
        return 0xFF5E; // wave dash
    case 0x2212:
        return 0xFF0D; // minus sign
    case 0x00AC:
        return 0xFFE2; // not sign
    case 0x2016:
        return 0x2225; // double vertical line
    case 0x2014:
        return 0x2015; // em dash
    case 0x00A2:
        return 0xFFE0; // cent sign
    case 0x00A3:
        return 0xFFE1; // pound sign
    case 0x00A5:
        return L'\\'; // yen sign: the JIS byte 0x5C
    case 0x203E:
        return L'~'; // overline: the JIS byte 0x7E
    default:
        return c;
    }
}

bool IsUnmappedSingleByte(unsigned char byte) {
    return byte == 0x80 || byte == 0xA0 || byte >= 0xFD;
}

bool IsUnmappedCharacter(wchar_t c) {
    return c == 0x0080 || (c >= 0xF8F0 && c <= 0xF8F3);
}

// Converts with the system's tables and refuses what does not convert
// exactly: an invalid byte, or a character the target lacks (no best-fit
// look-alikes). nullopt when refused.
std::optional<std::wstring> StrictWide(UINT codePage, std::string_view bytes) {
    if (bytes.empty())
        return std::wstring();
    const int size = static_cast<int>(bytes.size());
    const int length =
        ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length == 0)
        return std::nullopt;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    return wide;
}

std::optional<std::string> StrictNarrow(UINT codePage, std::wstring_view wide) {
    if (wide.empty())
        return std::string();
    const int size = static_cast<int>(wide.size());
    // UTF-8 reports a character it cannot take by failing, and takes no
    // default-character flag.
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* const usedDefaultOut = utf8 ? nullptr : &usedDefault;
    const int length = ::WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0,
                                             nullptr, usedDefaultOut);
    if (length == 0 || usedDefault)
        return std::nullopt;
    std::string narrow(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(codePage, flags, wide.data(), size, narrow.data(), length, nullptr,
                          usedDefaultOut);
    return narrow;
}

bool HasUnmappedSingleByte(std::string_view cp932) {
    for (size_t i = 0; i < cp932.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cp932[i]);
        if (IsLeadByte(byte))
            ++i;
        else if (IsUnmappedSingleByte(byte))
            return true;
    }
    return false;
}

std::optional<std::string> Cp932CharToUtf8(std::string_view character) {
    if (character.size() == 1 && IsUnmappedSingleByte(static_cast<unsigned char>(character[0])))
        return std::nullopt;
    const std::optional<std::wstring> wide = StrictWide(kCodePage932, character);
    return wide ? StrictNarrow(CP_UTF8, *wide) : std::nullopt;
}

size_t Utf8CharLength(std::string_view text) {
    const auto first = static_cast<unsigned char>(text[0]);
    const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    return length < text.size() ? length : text.size();
}

} // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    // The whole text at once when it converts; otherwise character by
    // character, one byte of what does not convert skipped and marked, where
    // iconv resumes.
    if (!HasUnmappedSingleByte(cp932))
        if (const std::optional<std::wstring> wide = StrictWide(kCodePage932, cp932))
            if (std::optional<std::string> utf8 = StrictNarrow(CP_UTF8, *wide))
                return *utf8;
    std::string utf8;
    while (!cp932.empty()) {
        const bool pair = IsLeadByte(static_cast<unsigned char>(cp932[0])) && cp932.size() > 1;
        if (std::optional<std::string> one = Cp932CharToUtf8(cp932.substr(0, pair ? 2 : 1))) {
            utf8 += *one;
            cp932.remove_prefix(pair ? 2 : 1);
        } else {
            utf8 += "\xEF\xBF\xBD";
            cp932.remove_prefix(1);
        }
    }
    return utf8;
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    std::optional<std::wstring> wide = StrictWide(CP_UTF8, utf8);
    if (!wide)
        return std::nullopt;
    for (wchar_t& c : *wide) {
        if (IsUnmappedCharacter(c))
            return std::nullopt;
        c = Cp932LookAlike(c);
    }
    return StrictNarrow(kCodePage932, *wide);
}

std::string Utf8ToCp932Replacing(std::string_view utf8) {
    if (std::optional<std::string> whole = Utf8ToCp932(utf8))
        return *whole;
    std::string cp932;
    while (!utf8.empty()) {
        const size_t length = Utf8CharLength(utf8);
        cp932 += Utf8ToCp932(utf8.substr(0, length)).value_or("?");
        utf8.remove_prefix(length);
    }
    return cp932;
}

} // namespace platform
