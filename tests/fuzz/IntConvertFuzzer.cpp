// Fuzz target for the integer conversions: the parser, the strict
// conversion of user input and the lenient one of stored values, each
// against the reference model of the integer texts.
#include "FuzzCheck.h"
#include "IntReference.h"

#include "platform/Exceptions.h"
#include "platform/IntConvert.h"

#include <cstddef>
#include <cstdint>
#include <limits>

using namespace platform;

namespace {

const std::string kNotAnInteger = "' は整数ではありません";

bool PlainAscii(std::string_view text) {
    for (const char c : text) {
        if (c == '\0' || static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

std::string Show(std::optional<std::int32_t> value) {
    return value ? std::to_string(*value) : "no integer";
}

void CheckStrict(std::string_view text, std::optional<std::int32_t> expected) {
    auto input = [&] { return "text \"" + Escaped(text) + "\" expected " + Show(expected); };
    const std::optional<std::int32_t> parsed = ParseInteger(text);
    Require(parsed == expected, "ParseInteger follows the integer grammar",
            [&] { return input() + " parsed " + Show(parsed); });
    try {
        const std::int32_t value = StrToInt(text);
        Require(expected == value, "StrToInt accepts exactly the integer texts",
                [&] { return input() + " gave " + std::to_string(value); });
    } catch (const ConvertError& error) {
        const std::string message = error.what();
        Require(!expected.has_value(), "StrToInt accepts every integer text",
                [&] { return input() + " threw " + message; });
        // The message quotes the text; its exact bytes are checked where the
        // text is plain ASCII, which needs no conversion to show.
        const bool quoted = PlainAscii(text) ? message == "'" + std::string(text) + kNotAnInteger
                                             : message.starts_with("'");
        Require(quoted, "StrToInt's error quotes the text",
                [&] { return input() + " " + message; });
    }
}

void CheckLenient(std::string_view text) {
    const std::optional<std::int32_t> expected = ReferenceStoredInteger(text);
    for (const std::int32_t fallback : {0, -1, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max()}) {
        const std::int32_t value = StrToIntDef(text, fallback);
        Require(value == expected.value_or(fallback),
                "StrToIntDef gives the stored integer or the default", [&] {
                    return "text \"" + Escaped(text) + "\" default " + std::to_string(fallback) +
                           " expected " + Show(expected) + " gave " + std::to_string(value);
                });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckStrict(text, ReferenceInteger(text));
    CheckLenient(text);
    return 0;
}
