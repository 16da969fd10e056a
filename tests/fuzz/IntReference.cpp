/*
 * Turns integer text into a signed 32-bit value, or nullopt when the text breaks the grammar.
 * ReferenceInteger strips leading spaces, tries the hexadecimal form and then the decimal one;
 * ReferenceStoredInteger may rewrite the prefix before taking the same path. Both forms do their
 * arithmetic in 64 bits and narrow only once the value is known to fit.
 */
#include "IntReference.h"

#include <string>

namespace {

constexpr std::int64_t kInt32Min = -2147483648LL;
constexpr std::int64_t kInt32Max = 2147483647LL;

bool AllOf(std::string_view digits, bool (*isDigit)(char)) {
    // Empty input is refused, so a lone sign or a bare prefix is no number.
    if (digits.empty())
        return false;
    for (const char c : digits) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

bool IsDecimalDigit(char c) {
    return '0' <= c && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDecimalDigit(c) || ('a' <= c && c <= 'f') || ('A' <= c && c <= 'F');
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    return digits;
}

std::optional<std::int32_t> Decimal(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    if (!AllOf(text, IsDecimalDigit))
        return std::nullopt;
    const std::string_view significant = WithoutLeadingZeros(text);
    // Leading zeros are gone, so the count bounds the value: ten digits reach at most 9999999999,
    // which the 64-bit sum holds.
    if (significant.size() > 10) // at least 10,000,000,000
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : significant)
        magnitude = magnitude * 10 + (c - '0');
    // The sign is applied before the range test, so -2147483648 is accepted while 2147483648 is
    // not.
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < kInt32Min || value > kInt32Max)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> Hexadecimal(std::string_view text) {
    for (const std::string_view prefix : {"$", "x", "X", "0x", "0X"}) {
        if (!text.starts_with(prefix))
            continue;
        const std::string_view digits = text.substr(prefix.size());
        if (!AllOf(digits, IsHexDigit))
            continue;
        const std::string_view significant = WithoutLeadingZeros(digits);
        if (significant.size() > 8) // more than 32 bits
            return std::nullopt;
        std::int64_t pattern =
            std::stoll(std::string(significant.empty() ? "0" : significant), nullptr, 16);
        // FFFFFFFF is 4294967295 and becomes -1; 7FFFFFFF stays positive.
        if (pattern > kInt32Max)
            pattern -= 0x100000000LL; // the top bit is the sign
        return static_cast<std::int32_t>(pattern);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int32_t> ReferenceInteger(std::string_view text) {
    while (text.starts_with(' '))
        text.remove_prefix(1);
    if (auto value = Hexadecimal(text))
        return value;
    // Text refused as hexadecimal fails here too, since "$" and "x" are not decimal digits.
    return Decimal(text);
}

std::optional<std::int32_t> ReferenceStoredInteger(std::string_view text) {
    if (text.size() > 2 && (text.starts_with("0x") || text.starts_with("0X")))
        return ReferenceInteger("$" + std::string(text.substr(2)));
    return ReferenceInteger(text);
}
