#pragma once

// How the INI document finds lines in the loaded bytes (IniLineGrammar.h
// says what they are); shared by the parse and the check for the store's own
// saved form.

#include "storage/IniLineGrammar.h"

#include <bit>
#include <cstddef>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ledger {

namespace ini_scan {

// Where a line of the text ends (its first CR or LF, or the end of the text)
// and where its first "=" is (npos when none).
struct LineExtent {
    std::size_t end;
    std::size_t equals;
};

// Looking for line breaks is most of the work of a load, so where SSE2 is at
// hand (every x86-64 processor) sixteen bytes are compared at a time.
inline LineExtent ScanLine(std::string_view text, std::size_t from) {
    std::size_t equals = std::string_view::npos;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8(ini_grammar::kCarriageReturn);
    const __m128i lf = _mm_set1_epi8(ini_grammar::kLineFeed);
    const __m128i equalSign = _mm_set1_epi8(ini_grammar::kKeySeparator);
    for (; from + 16 <= text.size(); from += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        // One bit per byte, the first byte in the lowest bit.
        const auto breaks = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
        const auto equalSigns =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, equalSign)));
        const int firstBreak = std::countr_zero(breaks | 0x10000U); // 16 when none
        const int firstEquals = std::countr_zero(equalSigns | 0x10000U);
        if (equals == std::string_view::npos && firstEquals < firstBreak)
            equals = from + static_cast<std::size_t>(firstEquals);
        if (breaks != 0)
            return {from + static_cast<std::size_t>(firstBreak), equals};
    }
#endif
    for (; from < text.size() && !ini_grammar::IsLineBreak(text[from]); ++from) {
        if (equals == std::string_view::npos && text[from] == ini_grammar::kKeySeparator)
            equals = from;
    }
    return {from, equals};
}

// What a load makes of the line that starts at `from` and that ScanLine
// found to extend as `extent` says.
inline ini_grammar::LoadedLine LoadScannedLine(std::string_view text, std::size_t from,
                                               LineExtent extent) {
    const std::size_t equals =
        extent.equals == std::string_view::npos ? std::string_view::npos : extent.equals - from;
    return ini_grammar::LoadLine(std::string_view(text.data() + from, extent.end - from), equals);
}

} // namespace ini_scan

} // namespace ledger
