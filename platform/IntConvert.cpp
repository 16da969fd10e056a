/*
 * Reads integer texts into signed 32-bit values, with nullopt as the inner sign of failure.
 * ParseInteger drops leading spaces and chooses hexadecimal or decimal by prefix; StrToInt turns
 * its nullopt into an exception, while StrToIntDef goes through ReadStoredInteger and puts the
 * default in its place.
 */
#include "platform/IntConvert.h"

#include "platform/CodePage.h"
#include "platform/Exceptions.h"

#include <string>

namespace platform {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> ParseHexDigits(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = HexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(d);
        // Checked after each digit, so value stays below 2^36 and cannot wrap however long the
        // text; leading zeros cost nothing.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // The 32-bit pattern is taken as a signed number: $FFFFFFFF is -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // The limit is one above the largest positive value so that "-2147483648" gets through;
        // "2147483648" without the minus is refused below, once the sign is applied.
        if (magnitude > 2147483648LL)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    // A sign goes with decimal only: "-$1F" matches no prefix and fails in ParseDecimal at the
    // "$", and "$-1" fails as a hexadecimal digit.
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix))
            return ParseHexDigits(text.substr(prefix.size()));
    }
    return ParseDecimal(text);
}

ConvertError NotAnInteger(std::string_view utf8Text) {
    return ConvertError("'" + std::string(utf8Text) + "' は整数ではありません");
}

std::int32_t StrToInt(std::string_view text) {
    if (auto value = ParseInteger(text))
        return *value;
    // The message is UTF-8, so the code page 932 text is converted first.
    throw NotAnInteger(Cp932ToUtf8(text));
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t defaultValue) {
    return ReadStoredInteger(text).value_or(defaultValue);
}

std::optional<std::int32_t> ReadStoredInteger(std::string_view text) {
    std::string normalized(text);
    // "0x1F" becomes "$1F" and reads as 31; a bare "0x" is left alone and fails for want of
    // digits.
    if (normalized.size() > 2 && (normalized.starts_with("0x") || normalized.starts_with("0X")))
        normalized.replace(0, 2, "$");
    return ParseInteger(normalized);
}

} // namespace platform
