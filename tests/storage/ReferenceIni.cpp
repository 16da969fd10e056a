/*
 * Parses INI bytes into sections of "name=value" strings, answers lookups and edits on them, and
 * turns them back into bytes. Loading cuts the text into lines, trims them and appends each to the
 * section of the latest header. Lookups and writes find their section, then their line, by
 * scanning from the end, so the last of several duplicates wins. Repeated headers are not merged:
 * listing and saving still give each of them. Edits stay in memory until the caller takes
 * SaveBytes().
 */
#include "ReferenceIni.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <utility>

namespace {

// Splits at CR LF, CR alone or LF alone; a NUL ends the text.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    // Without a NUL, find() gives npos and substr() keeps the whole text.
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.push_back(bytes.substr(start, i - start));
        // In "a\r\nb" the CR at 1 ends "a", i steps on to the LF at 2 and the next line starts at
        // 3. Without the step the LF would end an extra, empty line.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line end still counts; text that ends in one has start == size here
    // and adds nothing.
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

// False if the bytes start with a UTF-8 byte order mark or if anything but NULs follows the first
// NUL: "a=1" with two NULs behind it is whole, "a=1", NUL, "b" is not. The answer only sets a
// flag; loading goes on either way.
bool LoadsWhole(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        return false;
    const size_t nul = bytes.find('\0');
    return nul == std::string_view::npos ||
           bytes.find_first_not_of('\0', nul) == std::string_view::npos;
}

// A line without "=" has the empty name, so a lookup of the empty ident can match it.
std::string_view LineName(std::string_view line) {
    const size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view() : line.substr(0, equals);
}

// Upper-cased copies compared, as the first store did.
bool SameName(std::string_view a, std::string_view b, bool caseSensitive) {
    return caseSensitive ? a == b : AsciiUpper(a) == AsciiUpper(b);
}

} // namespace

// Replaces the former sections but keeps the case setting.
void ReferenceIniDocument::LoadFromBytes(std::string_view bytes) {
    sections_.clear();
    whole_ = LoadsWhole(bytes);
    Section* current = nullptr;
    for (std::string_view raw : SplitLines(bytes)) {
        const std::string_view line = TrimControlBytes(raw);
        // Comments and blank lines are dropped here, so a later save does not bring them back.
        if (line.empty() || line.front() == ';')
            continue;
        // "[]" opens a section with an empty name; "[a" is no header and is kept as a line of the
        // current section.
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            sections_.push_back(
                {std::string(TrimControlBytes(line.substr(1, line.size() - 2))), {}});
            // Taken anew after each push_back, as growth of the vector may move the sections.
            current = &sections_.back();
            continue;
        }
        // Lines before the first header belong to no section and are dropped.
        if (current == nullptr)
            continue;
        // The first "=" divides: "a=b=c" is the name "a" with the value "b=c".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            current->lines.emplace_back(line);
        } else {
            current->lines.push_back(std::string(TrimControlBytes(line.substr(0, equals))) + "=" +
                                     std::string(TrimControlBytes(line.substr(equals + 1))));
        }
    }
}

// Every line ends in CR LF whatever the loaded text used, and a blank line closes each section,
// the last one too.
std::string ReferenceIniDocument::SaveBytes() const {
    std::string bytes;
    for (const Section& section : sections_) {
        bytes += "[" + section.name + "]\r\n";
        for (const std::string& line : section.lines)
            bytes += line + "\r\n";
        bytes += "\r\n";
    }
    return bytes;
}

// The pointer holds only until sections_ next grows or is reloaded; null if no name matches.
const ReferenceIniDocument::Section*
ReferenceIniDocument::FindSection(std::string_view name) const {
    auto found = std::find_if(sections_.rbegin(), sections_.rend(), [&](const Section& s) {
        return SameName(s.name, name, caseSensitive_);
    });
    return found == sections_.rend() ? nullptr : &*found;
}

ReferenceIniDocument::Section* ReferenceIniDocument::FindSection(std::string_view name) {
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

// An absent value and an empty one both read as ""; FindValue() tells them apart.
std::string ReferenceIniDocument::ReadString(std::string_view section,
                                             std::string_view ident) const {
    return FindValue(section, ident).value_or(std::string());
}

std::optional<std::string> ReferenceIniDocument::FindValue(std::string_view section,
                                                           std::string_view ident) const {
    const Section* s = FindSection(section);
    if (s == nullptr)
        return std::nullopt;
    auto found = std::find_if(s->lines.rbegin(), s->lines.rend(), [&](const std::string& line) {
        return SameName(LineName(line), ident, caseSensitive_);
    });
    if (found == s->lines.rend())
        return std::nullopt;
    // A line without "=" gets here only for an empty ident, and its value is empty.
    const size_t equals = found->find('=');
    return equals == std::string::npos ? std::string() : found->substr(equals + 1);
}

// Overwrites the last matching line where it stands, taking the spelling of ident given here, or
// appends a new one. Ident and text are stored untrimmed, unlike loaded lines.
void ReferenceIniDocument::WriteString(std::string_view section, std::string_view ident,
                                       std::string_view text) {
    Section* s = FindSection(section);
    if (s == nullptr) {
        sections_.push_back({std::string(section), {}});
        s = &sections_.back();
    }
    std::string line = std::string(ident) + "=" + std::string(text);
    auto found = std::find_if(s->lines.rbegin(), s->lines.rend(), [&](const std::string& l) {
        return SameName(LineName(l), ident, caseSensitive_);
    });
    if (found == s->lines.rend())
        s->lines.push_back(std::move(line));
    else
        *found = std::move(line);
}

// A header with no lines under it counts as no section.
bool ReferenceIniDocument::SectionExists(std::string_view section) const {
    const Section* s = FindSection(section);
    return s != nullptr && !s->lines.empty();
}

// The ident is compared without regard to case whatever caseSensitive_ says; the setting governs
// only the search for the section.
bool ReferenceIniDocument::ValueExists(std::string_view section, std::string_view ident) const {
    const std::vector<std::string> names = ReadSection(section);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return SameName(name, ident, false); });
}

// Gives one name per line, in order: duplicates stay, and a line without "=" gives an empty name.
std::vector<std::string> ReferenceIniDocument::ReadSection(std::string_view section) const {
    std::vector<std::string> names;
    if (const Section* s = FindSection(section)) {
        for (const std::string& line : s->lines)
            names.emplace_back(LineName(line));
    }
    return names;
}

std::vector<std::string> ReferenceIniDocument::ReadSections() const {
    std::vector<std::string> names;
    for (const Section& s : sections_)
        names.push_back(s.name);
    return names;
}

// Gives the whole "name=value" lines, not the values alone.
std::vector<std::string> ReferenceIniDocument::ReadSectionValues(std::string_view section) const {
    if (const Section* s = FindSection(section))
        return s->lines;
    return {};
}
