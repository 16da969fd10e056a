#pragma once

#include <string>
#include <string_view>

namespace evening {

// Participant names as the add-participant dialog prepares them, on code page
// 932 bytes. A character is one byte, or a lead byte with the byte after it.

// Drops ASCII spaces and full-width spaces (0x81 0x40) from the start.
std::string TrimSpacesLeft(std::string_view text);
// Drops ASCII spaces and full-width spaces from the end; 0x81 0x40 counts as
// a full-width space only where 0x81 starts a character.
std::string TrimSpacesRight(std::string_view text);
// TrimSpacesLeft, then TrimSpacesRight.
std::string TrimSpaces(std::string_view text);

// The name as typed, made ready to store: the blanks a load cuts from a key's
// ends (bytes up to 0x20, ini_grammar::TrimBlanks) cut, then TrimSpaces.
std::string TrimParticipantName(std::string_view typed);

// Why the data files could not give a name back as the same key. Such a name
// would lose its participant's money: its bookings would never be found again.
enum class NameFault {
    None,
    NotInCodePage,    // a character code page 932 has no form for, or broken bytes
    ControlCharacter, // lost at the ends or splitting the line when loaded
    EqualsSign,       // the key would end at the "="
    CommentMark,      // a line beginning with ";" is dropped when loaded
    SectionHeader,    // looks like a section header: "[" ... "]"
};

// The first fault of a trimmed name. A character without a code page 932 form
// is found by the conversion, before trimming; here NotInCodePage stands for a
// lead byte without its trail byte.
NameFault FindNameFault(std::string_view name);

// The warning for a fault, UTF-8; empty for NameFault::None.
std::string NameFaultMessage(NameFault fault);

} // namespace evening
