#include "storage/IniSavedForm.h"

#include "storage/IniDocument.h"
#include "storage/IniLineScan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace ledger {

namespace {

using ini_grammar::kSavedLineBreak;
using ini_grammar::LineKind;
using ini_grammar::LoadedLine;
using ini_scan::LineExtent;
using ini_scan::ScanLine;

constexpr std::size_t kNpos = std::string_view::npos;

// Forced inline: the fast check asks it at every header.
inline __attribute__((always_inline)) bool EndsInSavedLineBreak(std::string_view text,
                                                                std::size_t lineEnd) {
    return text.substr(lineEnd, kSavedLineBreak.size()) == kSavedLineBreak;
}

// Where the line holding `at` ends: its first CR or LF, or the text's end.
std::size_t LineEnd(std::string_view text, std::size_t at) {
    return ScanLine(text, at).end;
}

// One bit per byte of a 64-byte block, the first byte in the lowest bit.
struct BlockMasks {
    std::uint64_t cr = 0;
    std::uint64_t lf = 0;
    std::uint64_t blank = 0; // ini_grammar::IsBlank, CR and LF among them
    std::uint64_t equals = 0;
    std::uint64_t open = 0; // "["
    std::uint64_t semicolon = 0;
};

inline __attribute__((always_inline)) BlockMasks MaskBlock(const char* bytes) {
    BlockMasks masks;
    using namespace ini_grammar;
#if defined(__SSE2__)
    const __m128i lastBlank = _mm_set1_epi8(static_cast<char>(kLastBlank));
    for (int part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        const auto bits = [&](__m128i equal) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(equal)))
                   << (16 * part);
        };
        masks.cr |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(kCarriageReturn)));
        masks.lf |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(kLineFeed)));
        masks.blank |= bits(_mm_cmpeq_epi8(_mm_min_epu8(v, lastBlank), v)); // IsBlank(v)
        masks.equals |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(kKeySeparator)));
        masks.open |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(kSectionOpen)));
        masks.semicolon |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8(kCommentMark)));
    }
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t(1) << i;
        masks.cr |= bytes[i] == kCarriageReturn ? bit : 0;
        masks.lf |= bytes[i] == kLineFeed ? bit : 0;
        masks.blank |= IsBlank(bytes[i]) ? bit : 0;
        masks.equals |= bytes[i] == kKeySeparator ? bit : 0;
        masks.open |= bytes[i] == kSectionOpen ? bit : 0;
        masks.semicolon |= bytes[i] == kCommentMark ? bit : 0;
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
        if (!EndsInSavedLineBreak(text, extent.end))
            break;
        if (inSection && extent.end == start) {
            inSection = false; // the empty line that closes the section
        } else {
            // A header outside a section, a key or bare line inside one, each
            // as the load keeps it.
            const LoadedLine line = ini_scan::LoadScannedLine(text, start, extent);
            if (!line.KeptAsItStands() || (line.kind == LineKind::Header) == inSection)
                break;
            if (line.kind == LineKind::Header) {
                lastHeader = start;
                if (SameIniName(line.name, section, caseSensitive))
                    lastSection = start;
                inSection = true;
            }
        }
        start = extent.end + kSavedLineBreak.size();
    }
    // Whatever broke the form belongs to the section being read, or to none.
    const std::size_t formEnd = start == text.size() && !inSection ? start : lastHeader;
    return std::min(formEnd, lastSection);
}

// The rules of SavedFormHeadEndByLines as bit masks over 64 bytes at a time,
// since the check runs over years of day sheets at every booking: a line
// break is CR LF; a line starts with a byte that is neither a blank nor ";"
// or is empty, and ends with no blank; an empty line is followed by "[".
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
        // A blank beside an "=" breaks the form only where the load cuts it:
        // beside a key line's first one.
        const bool equalsFine = EachBit(blankBesideEquals, blockStart, [&](std::size_t at) {
            // A rare case: the line above was found line by line.
            std::size_t lineBegin = at;
            while (lineBegin > 0 && !ini_grammar::IsLineBreak(text[lineBegin - 1]))
                --lineBegin;
            const std::string_view line = text.substr(lineBegin, LineEnd(text, at) - lineBegin);
            return ini_grammar::LoadLine(line).KeptAsItStands();
        });
        if (!equalsFine)
            return fallBack();
        const bool opensFine = EachBit(lineStart & m.open & valid, blockStart, [&](std::size_t at) {
            const LineExtent extent = ScanLine(text, at);
            const LoadedLine line = ini_scan::LoadScannedLine(text, at, extent);
            const bool startsSection = (afterEmpty >> (at - blockStart)) & 1;
            if (line.kind != LineKind::Header)
                return !startsSection;
            // A header counts once its line break is one, as line by line.
            if (!startsSection || !line.KeptAsItStands() || !EndsInSavedLineBreak(text, extent.end))
                return false;
            lastHeader = at;
            if (SameIniName(line.name, section, caseSensitive))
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
    // The last section ends with its empty line: its last line's break, then
    // the empty line's.
    constexpr std::size_t kClosing = 2 * kSavedLineBreak.size();
    const bool closed = text.size() >= kClosing && text.ends_with(kSavedLineBreak) &&
                        EndsInSavedLineBreak(text, text.size() - kClosing);
    return std::min(closed ? text.size() : lastHeader, lastSection);
}

} // namespace ledger
