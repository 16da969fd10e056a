#include "storage/IniSavedForm.h"

#include "storage/IniDocument.h"
#include "storage/IniLineScan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

using ini_scan::IsControlByte;
using ini_scan::LineExtent;
using ini_scan::ScanLine;

constexpr std::size_t kNpos = std::string_view::npos;

bool Trimmed(std::string_view text) {
    return !text.empty() && !IsControlByte(text.front()) && !IsControlByte(text.back());
}

bool IsHeader(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// A header whose name a load would trim is not in saved form.
bool IsTrimmedName(std::string_view header) {
    const std::string_view name = header.substr(1, header.size() - 2);
    return name.empty() || Trimmed(name);
}

bool BlankBesideFirstEquals(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals != kNpos && ((equals > 0 && IsControlByte(line[equals - 1])) ||
                               (equals + 1 < line.size() && IsControlByte(line[equals + 1])));
}

// Where the line holding `at` ends: its first CR or LF, or the text's end.
std::size_t LineEnd(std::string_view text, std::size_t at) {
    return ScanLine(text, at).end;
}

// One bit per byte of a 64-byte block, the first byte in the lowest bit.
struct BlockMasks {
    std::uint64_t cr = 0;
    std::uint64_t lf = 0;
    std::uint64_t blank = 0; // bytes up to 0x20, CR and LF among them
    std::uint64_t equals = 0;
    std::uint64_t open = 0; // "["
    std::uint64_t semicolon = 0;
};

inline __attribute__((always_inline)) BlockMasks MaskBlock(const char* bytes) {
    BlockMasks masks;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(0x20);
    for (int part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        const auto bits = [&](__m128i equal) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(equal)))
                   << (16 * part);
        };
        masks.cr |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
        masks.lf |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
        masks.blank |= bits(_mm_cmpeq_epi8(_mm_min_epu8(v, space), v)); // unsigned v <= 0x20
        masks.equals |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('=')));
        masks.open |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('[')));
        masks.semicolon |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(';')));
    }
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t(1) << i;
        masks.cr |= bytes[i] == '\r' ? bit : 0;
        masks.lf |= bytes[i] == '\n' ? bit : 0;
        masks.blank |= IsControlByte(bytes[i]) ? bit : 0;
        masks.equals |= bytes[i] == '=' ? bit : 0;
        masks.open |= bytes[i] == '[' ? bit : 0;
        masks.semicolon |= bytes[i] == ';' ? bit : 0;
    }
#endif
    return masks;
}

// Calls visit(position) for each set bit of a block's mask, in order, while
// visit returns true; returns false when it stopped.
template <class Visit> bool EachBit(std::uint64_t mask, std::size_t blockStart, Visit visit) {
    for (; mask != 0; mask &= mask - 1) {
        if (!visit(blockStart + static_cast<std::size_t>(std::countr_zero(mask))))
            return false;
    }
    return true;
}

} // namespace

std::size_t SavedFormHeadEndByLines(std::string_view text, std::string_view section,
                                    bool caseSensitive, std::size_t from, std::size_t lastSection) {
    std::size_t lastHeader = from; // where the section being read starts
    bool inSection = false;        // between a header and its closing empty line
    std::size_t start = from;
    while (start < text.size()) {
        const LineExtent extent = ScanLine(text, start);
        if (text.substr(extent.end, 2) != "\r\n")
            break;
        const std::string_view line = text.substr(start, extent.end - start);
        if (!inSection) {
            if (!IsHeader(line) || !IsTrimmedName(line))
                break;
            lastHeader = start;
            if (SameIniName(line.substr(1, line.size() - 2), section, caseSensitive))
                lastSection = start;
            inSection = true;
        } else if (line.empty()) {
            inSection = false;
        } else if (!Trimmed(line) || line.front() == ';' || IsHeader(line) ||
                   BlankBesideFirstEquals(line)) {
            break;
        }
        start = extent.end + 2;
    }
    // Whatever broke the form belongs to the section being read, or to none.
    const std::size_t formEnd = start == text.size() && !inSection ? start : lastHeader;
    return std::min(formEnd, lastSection);
}

// The rules of SavedFormHeadEndByLines as bit masks over 64 bytes at a time,
// since the check runs over years of day sheets at every booking: a line
// break is CR LF; a line starts with a byte above 0x20 other than ";" or is
// empty, and ends with a byte above 0x20; an empty line is followed by "[".
// Only lines that start with "[" (headers, one a section) and blanks beside
// an "=" are looked at one by one. Where a block breaks a rule, the line by
// line check takes over from the last header before it.
std::size_t SavedFormHeadEnd(std::string_view text, std::string_view section, bool caseSensitive) {
    std::size_t lastHeader = 0;
    std::size_t lastSection = kNpos;
    // What the previous block's last bytes were, for the rules that look
    // back; the text's start counts as a line start after an empty line.
    std::uint64_t carryLf = 1, carryCr = 0, carryBlank = 0, carryEquals = 0, carryEmpty = 1;
    for (std::size_t blockStart = 0; blockStart < text.size(); blockStart += 64) {
        const std::size_t size = std::min<std::size_t>(64, text.size() - blockStart);
        BlockMasks m;
        if (size == 64) {
            m = MaskBlock(text.data() + blockStart);
        } else {
            char padded[64];
            std::memset(padded, 'x', sizeof padded);
            std::memcpy(padded, text.data() + blockStart, size);
            m = MaskBlock(padded);
        }
        const std::uint64_t valid = size == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << size) - 1;
        const std::uint64_t lineStart = (m.lf << 1) | carryLf;
        const std::uint64_t inlineBlank = m.blank & ~m.cr & ~m.lf;
        const std::uint64_t blankBefore = (inlineBlank << 1) | carryBlank;
        const std::uint64_t empty = lineStart & m.cr;
        const std::uint64_t afterEmpty = (empty << 2) | carryEmpty;
        const std::uint64_t broken =
            ((m.lf ^ ((m.cr << 1) | carryCr)) | (lineStart & ~m.cr & (m.blank | m.semicolon)) |
             (m.cr & blankBefore) | (afterEmpty & ~m.open)) &
            valid;
        const std::uint64_t blankBesideEquals =
            ((m.equals & blankBefore) | (inlineBlank & ((m.equals << 1) | carryEquals))) & valid;
        const auto fallBack = [&] {
            return SavedFormHeadEndByLines(text, section, caseSensitive, lastHeader, lastSection);
        };
        if (broken != 0)
            return fallBack();
        // A blank beside an "=" breaks the form only beside a key line's first one.
        const bool equalsFine = EachBit(blankBesideEquals, blockStart, [&](std::size_t at) {
            // npos + 1 is 0; a rare case, the line above was found line by line
            const std::size_t lineBegin = text.find_last_of("\r\n", at) + 1;
            const std::string_view line = text.substr(lineBegin, LineEnd(text, at) - lineBegin);
            return IsHeader(line) || !BlankBesideFirstEquals(line);
        });
        if (!equalsFine)
            return fallBack();
        const bool opensFine = EachBit(lineStart & m.open & valid, blockStart, [&](std::size_t at) {
            const std::size_t lineEnd = LineEnd(text, at);
            const std::string_view line = text.substr(at, lineEnd - at);
            const bool startsSection = (afterEmpty >> (at - blockStart)) & 1;
            if (!IsHeader(line))
                return !startsSection;
            // A header counts once its line break is one, as line by line.
            if (!startsSection || !IsTrimmedName(line) || text.substr(lineEnd, 2) != "\r\n")
                return false;
            lastHeader = at;
            if (SameIniName(line.substr(1, line.size() - 2), section, caseSensitive))
                lastSection = at;
            return true;
        });
        if (!opensFine)
            return fallBack();
        carryLf = m.lf >> 63;
        carryCr = m.cr >> 63;
        carryBlank = inlineBlank >> 63;
        carryEquals = m.equals >> 63;
        carryEmpty = empty >> 62;
    }
    // The last section ends with its empty line.
    const bool closed = text.size() >= 4 && text.substr(text.size() - 4) == "\r\n\r\n";
    return std::min(closed ? text.size() : lastHeader, lastSection);
}
