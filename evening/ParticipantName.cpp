#include "evening/ParticipantName.h"

#include "platform/CodePage.h"
#include "storage/IniLineGrammar.h"

#include <cstddef>

using namespace ledger;
using namespace platform;

namespace evening {

namespace {

using ini_grammar::kCommentMark;
using ini_grammar::kKeySeparator;
using ini_grammar::kSectionClose;
using ini_grammar::kSectionOpen;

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

bool IsControlByte(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

bool IsTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// A lead byte without a valid trail byte behind it. No conversion gives one,
// and the file need not keep it: a space paired with it at the end of a name
// is trimmed away when the file is loaded.
bool HasBrokenCharacter(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view character = CharAt(text, at);
        if (IsLeadByte(static_cast<unsigned char>(character.front())) &&
            (character.size() < 2 || !IsTrailByte(static_cast<unsigned char>(character[1]))))
            return true;
        at += character.size();
    }
    return false;
}

std::string_view LastChar(std::string_view text) {
    std::string_view last;
    for (std::size_t at = 0; at < text.size(); at += last.size())
        last = CharAt(text, at);
    return last;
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
        if (!IsSpace(character))
            end = at;
    }
    return std::string(text.substr(0, end));
}

std::string TrimSpaces(std::string_view text) {
    return TrimSpacesRight(TrimSpacesLeft(text));
}

std::string TrimParticipantName(std::string_view typed) {
    return TrimSpaces(ini_grammar::TrimBlanks(typed));
}

NameFault FindNameFault(std::string_view name) {
    // The file is read byte by byte: a control byte or "=" counts wherever it
    // stands, even behind a lead byte.
    for (const char byte : name) {
        if (IsControlByte(static_cast<unsigned char>(byte)))
            return NameFault::ControlCharacter;
    }
    if (name.find(kKeySeparator) != std::string_view::npos)
        return NameFault::EqualsSign;
    if (HasBrokenCharacter(name))
        return NameFault::NotInCodePage;
    if (name.starts_with(kCommentMark))
        return NameFault::CommentMark;
    if (name.starts_with(kSectionOpen) && LastChar(name) == std::string_view(&kSectionClose, 1))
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

} // namespace evening
