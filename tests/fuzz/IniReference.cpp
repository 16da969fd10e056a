/*
 * Models an INI document as a plain vector of sections, each with a name and a list of line
 * strings, and loads, queries, edits and saves it. ReferenceLoad normalises bytes into that vector
 * and ReferenceSave turns it back into bytes. Lookups compare names through ReferenceSameName and
 * scan to the end, so the last match wins, and ReferenceWrite picks its target by the same rules.
 * Nothing is kept between calls, so a caller must pass the same caseSensitive to a write and the
 * reads that check it.
 */
#include "IniReference.h"

#include "FuzzCheck.h"
#include "ReferenceCp932.h"

using namespace ledger;

namespace {

std::string Trimmed(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && LowByte(text[first]))
        ++first;
    while (last > first && LowByte(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

// CR LF, CR alone and LF alone each end one line; a NUL ends the text.
std::vector<std::string> Lines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool afterCr = false;
    for (const char c : bytes) {
        if (c == '\0')
            break;
        // The CR has already ended this line, so the LF of the pair is swallowed. Clearing the
        // flag lets a further LF count: "a\r\n\nb" gives "a", "" and "b".
        if (c == '\n' && afterCr) {
            afterCr = false;
            continue;
        }
        afterCr = c == '\r';
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // A last line without a break still counts, while a final break adds no empty line after it.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

char UpperAscii(char c) {
    return 'a' <= c && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool HasLineBreakOrNul(std::string_view text) {
    // The explicit length keeps the NUL in the set; without it the view would end before that
    // byte.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool TrimmedAlready(std::string_view text) {
    // The empty test must come first, because front() and back() need at least one byte.
    return text.empty() || (!LowByte(text.front()) && !LowByte(text.back()));
}

} // namespace

IniSections ReferenceLoad(std::string_view bytes) {
    IniSections sections;
    for (const std::string& raw : Lines(bytes)) {
        const std::string line = Trimmed(raw);
        if (line.empty() || line[0] == ';')
            continue;
        // A lone "[" fails the second test, so a header has at least two bytes and size() - 2
        // cannot wrap. "[]" opens a section with an empty name.
        if (line[0] == '[' && line[line.size() - 1] == ']') {
            // A repeated header opens another section of the same name instead of merging with the
            // earlier one.
            sections.push_back({Trimmed(std::string_view(line).substr(1, line.size() - 2)), {}});
            continue;
        }
        // Lines before the first header belong to no section and are dropped.
        if (sections.empty())
            continue;
        // Only the first "=" splits the line, and both sides are trimmed: "a = b = c" becomes "a=b
        // = c". A line without one is kept whole.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            sections.back().lines.push_back(line);
        else
            sections.back().lines.push_back(Trimmed(line.substr(0, equals)) + "=" +
                                            Trimmed(line.substr(equals + 1)));
    }
    return sections;
}

bool ReferenceLoadsWhole(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return false;
    bool afterNul = false;
    for (const char c : bytes) {
        // NUL padding at the end passes, but "a\0b" fails because the loader stops before the "b".
        if (afterNul && c != '\0')
            return false;
        afterNul = afterNul || c == '\0';
    }
    return true;
}

std::string ReferenceSave(const IniSections& sections) {
    std::string bytes;
    for (const IniSection& section : sections) {
        bytes.append("[").append(section.name).append("]\r\n");
        for (const std::string& line : section.lines)
            bytes.append(line).append("\r\n");
        // The blank line follows the last section too; loading skips it, so it does not become
        // part of the document.
        bytes.append("\r\n");
    }
    return bytes;
}

bool ReferenceSameName(std::string_view a, std::string_view b, bool caseSensitive) {
    // Folding never changes the length, so names of different sizes cannot match in either mode.
    if (caseSensitive || a.size() != b.size())
        return a == b;
    bool trail = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A lead byte and the byte after it must match exactly: 83 41 and 83 61 differ, though 41
        // and 61 are "A" and "a". Testing only a for lead bytes is enough, since both names have
        // agreed on every earlier character.
        if (trail || Cp932LeadByte(a[i])) {
            if (a[i] != b[i])
                return false;
            trail = !trail;
        } else if (UpperAscii(a[i]) != UpperAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view ReferenceLineName(std::string_view line) {
    const std::size_t equals = line.find('=');
    // The result points into the caller's line and must not outlive it.
    return equals == std::string_view::npos ? std::string_view() : line.substr(0, equals);
}

const IniSection* ReferenceFindSection(const IniSections& sections, std::string_view name,
                                       bool caseSensitive) {
    const IniSection* found = nullptr;
    for (const IniSection& section : sections) {
        if (ReferenceSameName(section.name, name, caseSensitive))
            found = &section;
    }
    return found;
}

std::optional<std::string> ReferenceFindValue(const IniSections& sections, std::string_view section,
                                              std::string_view ident, bool caseSensitive) {
    const IniSection* found = ReferenceFindSection(sections, section, caseSensitive);
    if (found == nullptr)
        return std::nullopt;
    std::optional<std::string> value;
    for (const std::string& line : found->lines) {
        if (ReferenceSameName(ReferenceLineName(line), ident, caseSensitive)) {
            const std::size_t equals = line.find('=');
            // Each later match overwrites the earlier one. A bare line has an empty name, so an
            // empty ident finds it and yields an empty value, not nullopt.
            value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
        }
    }
    return value;
}

std::string ReferenceRead(const IniSections& sections, std::string_view section,
                          std::string_view ident, bool caseSensitive) {
    return ReferenceFindValue(sections, section, ident, caseSensitive).value_or(std::string());
}

std::vector<std::string> ReferenceLineNames(const IniSection* section) {
    std::vector<std::string> names;
    if (section != nullptr) {
        for (const std::string& line : section->lines)
            names.emplace_back(ReferenceLineName(line));
    }
    return names;
}

bool ReferenceSectionExists(const IniSections& sections, std::string_view section,
                            bool caseSensitive) {
    const IniSection* found = ReferenceFindSection(sections, section, caseSensitive);
    return found != nullptr && !found->lines.empty();
}

bool ReferenceValueExists(const IniSections& sections, std::string_view section,
                          std::string_view ident, bool caseSensitive) {
    for (const std::string& name :
         ReferenceLineNames(ReferenceFindSection(sections, section, caseSensitive))) {
        // caseSensitive has chosen the section by now and has no say in the key comparison.
        if (ReferenceSameName(name, ident, false))
            return true;
    }
    return false;
}

void ReferenceWrite(IniSections& sections, std::string_view section, std::string_view ident,
                    std::string_view value, bool caseSensitive) {
    IniSection* target =
        const_cast<IniSection*>(ReferenceFindSection(sections, section, caseSensitive));
    if (target == nullptr) {
        sections.push_back({std::string(section), {}});
        // Taken only after the push, which may move the sections to new storage.
        target = &sections.back();
    }
    std::string* last = nullptr;
    for (std::string& line : target->lines) {
        if (ReferenceSameName(ReferenceLineName(line), ident, caseSensitive))
            last = &line;
    }
    // The whole line is rebuilt, so the key takes the new spelling: without case sensitivity,
    // writing "key" as 2 over "Key=1" leaves "key=2".
    std::string line = std::string(ident) + "=" + std::string(value);
    if (last == nullptr)
        target->lines.push_back(line);
    else
        *last = line;
}

bool SectionNameWithinLimits(std::string_view name) {
    return !HasLineBreakOrNul(name) && TrimmedAlready(name);
}

bool KeyLineWithinLimits(std::string_view ident, std::string_view value) {
    if (HasLineBreakOrNul(ident) || HasLineBreakOrNul(value))
        return false;
    if (!TrimmedAlready(ident) || !TrimmedAlready(value))
        return false;
    if (ident.find('=') != std::string_view::npos || ident.starts_with(';'))
        return false;
    // Ident "[a" with value "b]" would save as "[a=b]" and load back as a section header.
    return !(ident.starts_with('[') && value.ends_with(']'));
}

std::string SwapLetterCase(std::string_view text) {
    std::string swapped(text);
    for (std::size_t i = 0; i < swapped.size(); ++i) {
        char& c = swapped[i];
        // Together with the loop's own step this passes over the trail byte, which may have the
        // value of an ASCII letter.
        if (Cp932LeadByte(c))
            ++i;
        else if ('a' <= c && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if ('A' <= c && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return swapped;
}

bool SameSections(const IniSections& a, const IniSections& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Order and exact bytes count here; letter case is not folded.
        if (a[i].name != b[i].name || a[i].lines != b[i].lines)
            return false;
    }
    return true;
}

std::string Describe(const IniSections& sections) {
    return "\"" + Escaped(ReferenceSave(sections)) + "\"";
}
