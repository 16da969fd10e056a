/*
 * Trims typed participant names, looks for content a name must not have, and supplies the message
 * for a fault. Text is walked by whole code page 932 characters, because the second byte of a
 * two-byte character can have the same value as an ASCII character such as ']'. FindNameFault
 * changes nothing and reports a single fault even when a name has several.
 */
#include "ui/ParticipantName.h"

#include "platform/CodePage.h"

#include <cstddef>

namespace {

// Length in bytes of the character at `at`; a lead byte at the very end
// stands alone.
std::size_t CharLength(std::string_view text, std::size_t at) {
    if (IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size())
        return 2;
    return 1;
}

std::string_view CharAt(std::string_view text, std::size_t at) {
    return text.substr(at, CharLength(text, at));
}

bool IsSpace(std::string_view character) {
    return character == " " || character == "\x81\x40"; // ASCII or full-width space
}

bool IsControlCharacter(std::string_view character) {
    if (character.size() != 1)
        return false;
    const auto byte = static_cast<unsigned char>(character.front());
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

std::string TrimSpacesLeft(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsSpace(CharAt(text, start)))
        start += CharAt(text, start).size();
    return std::string(text.substr(start));
}

std::string TrimSpacesRight(std::string_view text) {
    // Characters can only be told apart from the start, so walk forwards and
    // remember where the last character that is no space ends.
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view character = CharAt(text, at);
        at += character.size();
        // For "A" followed by two spaces, end stays at 1; text of spaces alone leaves it at 0 and
        // gives an empty string.
        if (!IsSpace(character))
            end = at;
    }
    return std::string(text.substr(0, end));
}

std::string TrimSpaces(std::string_view text) {
    return TrimSpacesRight(TrimSpacesLeft(text));
}

// TrimControlBytes goes first, so spaces at the ends of its result are still trimmed.
std::string TrimParticipantName(std::string_view typed) {
    return TrimSpaces(TrimControlBytes(typed));
}

NameFault FindNameFault(std::string_view name) {
    std::string_view last;
    for (std::size_t at = 0; at < name.size();) {
        const std::string_view character = CharAt(name, at);
        if (IsControlCharacter(character))
            return NameFault::ControlCharacter;
        if (character == "=")
            return NameFault::EqualsSign;
        last = character;
        at += character.size();
    }
    // Lead bytes start at 0x81, so a first byte of ';' or '[' is a whole character and needs no
    // walk.
    if (name.starts_with(';'))
        return NameFault::CommentMark;
    // "[A]" is refused, while "[" alone passes, as does a name whose last two-byte character ends
    // in 0x5D.
    if (name.starts_with('[') && last == "]")
        return NameFault::SectionHeader;
    return NameFault::None;
}

std::string NameFaultMessage(NameFault fault) {
    switch (fault) {
    case NameFault::None:
        return {};
    case NameFault::NotInCodePage:
        return "名前に登録できない文字が含まれています。";
    case NameFault::ControlCharacter:
        return "名前に制御文字は入力できません。";
    case NameFault::EqualsSign:
        return "名前に「=」は入力できません。";
    case NameFault::CommentMark:
        return "「;」で始まる名前は登録できません。";
    case NameFault::SectionHeader:
        return "「[」で始まり「]」で終わる名前は登録できません。";
    }
    return {};
}
