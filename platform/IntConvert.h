#pragma once

#include "platform/Exceptions.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Integer texts: optional leading spaces (0x20), then a signed decimal in the
// 32-bit range, or an unsigned "$", "x", "X", "0x", "0X" hexadecimal pattern of
// at most 32 bits read as signed. Nothing may follow.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// Strict conversion of user input: throws ConvertError
// "'<text>' は整数ではありません" for anything that is not an integer.
// The text is code page 932 bytes.
std::int32_t StrToInt(std::string_view text);

// The error StrToInt raises, for a text given as UTF-8 (typed text that code
// page 932 cannot hold is no integer either).
ConvertError NotAnInteger(std::string_view utf8Text);

// Lenient conversion of stored values: Default for anything that is not an
// integer. A leading "0x"/"0X" of a text longer than two bytes reads as "$".
std::int32_t StrToIntDef(std::string_view text, std::int32_t defaultValue);
// The same reading of a stored value without a default: nullopt where
// StrToIntDef gives it. How every amount in the data files is read, by the
// ledger's lookups and by the companion alike.
std::optional<std::int32_t> ReadStoredInteger(std::string_view text);

} // namespace platform
