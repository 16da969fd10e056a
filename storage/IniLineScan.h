#pragma once

// How the INI document finds lines in the loaded bytes; shared by the parse
// and the check for the store's own saved form.

#include <bit>
#include <cstddef>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i equalSign = _mm_set1_epi8('=');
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
    for (; from < text.size() && text[from] != '\r' && text[from] != '\n'; ++from) {
        if (equals == std::string_view::npos && text[from] == '=')
            equals = from;
    }
    return {from, equals};
}

inline bool IsControlByte(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

} // namespace ini_scan
