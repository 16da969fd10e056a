#pragma once

// The INI text format line by line: what a load makes of each line and what a
// save writes. The parse (IniDocument), the check for text already in saved
// form (IniSavedForm.h) and the participant-name rules follow this one
// statement.
//
// A NUL byte ends the text. CR LF, a CR alone and an LF alone each end a
// line. A load cuts the blanks (bytes 0x00 to 0x20) from both ends of every
// line, then:
// - drops an empty line, and a comment: a line beginning with ";";
// - reads a line beginning with "[" and ending with "]" as a section header,
//   the section's name the text between them, blanks cut from its ends;
// - keeps any other line in the section above it (dropping it before the
//   first header): a key line when it holds "=", whose name is the text
//   before its first "=" and whose value the text after it, each without
//   blanks at its ends; otherwise a bare line.
// A save writes each section as "[" name "]" CR LF, each of its lines as the
// load kept it followed by CR LF, and an empty line CR LF.
// Every test is of single bytes: code page 932 double-byte characters play
// no part (a "]" that is the second byte of one still closes a header). Only
// the matching of names knows them (SameIniName).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger {

namespace ini_grammar {

constexpr char kEndOfText = '\0';
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr std::string_view kSavedLineBreak = "\r\n";
constexpr char kCommentMark = ';';
constexpr char kSectionOpen = '[';
constexpr char kSectionClose = ']';
constexpr char kKeySeparator = '=';
// Blanks are the bytes up to this one: the control bytes and the space.
constexpr unsigned char kLastBlank = 0x20;

constexpr bool IsBlank(char byte) {
    return static_cast<unsigned char>(byte) <= kLastBlank;
}

constexpr bool IsLineBreak(char byte) {
    return byte == kCarriageReturn || byte == kLineFeed;
}

// The text without the blanks at its ends. Inline: a load cuts every line.
constexpr std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Where the line after the line break at `lineEnd` starts: after CR LF, a CR
// alone or an LF alone.
constexpr std::size_t NextLineStart(std::string_view text, std::size_t lineEnd) {
    if (text.substr(lineEnd, kSavedLineBreak.size()) == kSavedLineBreak)
        return lineEnd + kSavedLineBreak.size();
    return lineEnd + 1;
}

enum class LineKind : std::uint8_t {
    Dropped, // empty, or a comment
    Header,
    Key,
    Bare,
};

// What a load makes of one line.
struct LoadedLine {
    LineKind kind = LineKind::Dropped;
    std::string_view text;  // the line without the blanks at its ends
    std::string_view name;  // a header's section name, a key line's name
    std::string_view value; // a key line's value
    bool endsCut = false;   // blanks were cut from the line's ends

    // Whether the line is kept as its text: no blanks cut inside a header's
    // brackets or beside a key line's first "=". A key line that is not is
    // kept as name "=" value.
    constexpr bool KeepsText() const {
        switch (kind) {
        case LineKind::Header:
            return name.size() + 2 == text.size();
        case LineKind::Key:
            return name.size() + 1 + value.size() == text.size();
        case LineKind::Dropped:
        case LineKind::Bare:
            break;
        }
        return true;
    }
    // Whether the load keeps the line exactly as it stands, so that a save
    // writes it back byte for byte: the saved form of a line.
    constexpr bool KeptAsItStands() const {
        return kind != LineKind::Dropped && !endsCut && KeepsText();
    }
};

// One line without its line break; `equals` is where its first "=" is
// (npos when none), for a caller whose scan found it already.
constexpr LoadedLine LoadLine(std::string_view line, std::size_t equals) {
    LoadedLine loaded;
    loaded.text = TrimBlanks(line);
    loaded.endsCut = loaded.text.size() != line.size();
    const std::string_view text = loaded.text;
    if (text.empty() || text.front() == kCommentMark)
        return loaded;
    // Single-byte tests: a "]" that is the second byte of a double-byte
    // character still closes a header.
    if (text.size() >= 2 && text.front() == kSectionOpen && text.back() == kSectionClose) {
        loaded.kind = LineKind::Header;
        loaded.name = TrimBlanks(std::string_view(text.data() + 1, text.size() - 2));
        return loaded;
    }
    if (equals == std::string_view::npos) {
        loaded.kind = LineKind::Bare;
        return loaded;
    }
    // A blank is no "=", so the cut before the text never reaches it.
    const auto at = equals - static_cast<std::size_t>(text.data() - line.data());
    // The text has no blanks at its ends: the name's start and the value's
    // end are cut already.
    std::size_t nameEnd = at;
    while (nameEnd > 0 && IsBlank(text[nameEnd - 1]))
        --nameEnd;
    std::size_t valueStart = at + 1;
    while (valueStart < text.size() && IsBlank(text[valueStart]))
        ++valueStart;
    loaded.kind = LineKind::Key;
    loaded.name = std::string_view(text.data(), nameEnd);
    loaded.value = std::string_view(text.data() + valueStart, text.size() - valueStart);
    return loaded;
}

constexpr LoadedLine LoadLine(std::string_view line) {
    return LoadLine(line, line.find(kKeySeparator));
}

} // namespace ini_grammar

} // namespace ledger
