#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The integer texts, modelled from their grammar rather than from the
// program's parser: leading spaces (0x20 only), then either an optional sign
// and decimal digits within the signed 32-bit range, or, without a sign, one
// of the prefixes "$", "x", "X", "0x", "0X" and hexadecimal digits whose value
// fits in 32 bits, taken as a signed pattern. Nothing may follow.
std::optional<std::int32_t> ReferenceInteger(std::string_view text);

// A stored value: a text longer than two bytes that begins with "0x" or
// "0X" has these two bytes replaced by "$" first.
std::optional<std::int32_t> ReferenceStoredInteger(std::string_view text);
