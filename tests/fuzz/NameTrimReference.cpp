/*
 * Splits a text into characters from its start, drops space characters at an end and joins the
 * rest. The name trim first cuts single bytes, before any split.
 */
#include "NameTrimReference.h"

#include "ReferenceCp932.h"

std::vector<std::string_view> Cp932Characters(std::string_view text) {
    // These views point into the caller's text, which must outlive them.
    std::vector<std::string_view> characters;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = Cp932LeadByte(text[at]) && at + 1 < text.size() ? 2 : 1;
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

bool IsSpaceCharacter(std::string_view character) {
    return character == " " || character == "\x81\x40";
}

namespace {

std::string Joined(const std::vector<std::string_view>& characters, std::size_t first,
                   std::size_t last) {
    std::string text;
    for (std::size_t i = first; i < last; ++i)
        text.append(characters[i]);
    return text;
}

} // namespace

std::string ReferenceTrimSpacesLeft(std::string_view text) {
    const std::vector<std::string_view> characters = Cp932Characters(text);
    std::size_t first = 0;
    while (first < characters.size() && IsSpaceCharacter(characters[first]))
        ++first;
    return Joined(characters, first, characters.size());
}

std::string ReferenceTrimSpacesRight(std::string_view text) {
    const std::vector<std::string_view> characters = Cp932Characters(text);
    std::size_t last = characters.size();
    // Pairs are fixed from the front, so in 0x81 0x81 0x40 the last two bytes are no full-width
    // space and stay.
    while (last > 0 && IsSpaceCharacter(characters[last - 1]))
        --last;
    return Joined(characters, 0, last);
}

std::string ReferenceParticipantName(std::string_view typed) {
    while (!typed.empty() && LowByte(typed.front()))
        typed.remove_prefix(1);
    // Pairs are ignored here: 0x81 0x20 loses its 0x20, though the space trim alone would keep
    // both.
    while (!typed.empty() && LowByte(typed.back()))
        typed.remove_suffix(1);
    // Low bytes are not cut again: a tab behind a leading full-width space stays.
    return ReferenceTrimSpacesRight(ReferenceTrimSpacesLeft(typed));
}
