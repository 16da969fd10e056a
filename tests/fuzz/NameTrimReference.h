#pragma once

#include <string>
#include <string_view>
#include <vector>

// The characters of a code page 932 text: a lead byte with the byte after
// it, or one byte (a lead byte at the very end stands alone).
std::vector<std::string_view> Cp932Characters(std::string_view text);

// An ASCII space or a full-width space (0x81 0x40) as one character.
bool IsSpaceCharacter(std::string_view character);

// The trims of the add-participant dialog, character by character.
std::string ReferenceTrimSpacesLeft(std::string_view text);
std::string ReferenceTrimSpacesRight(std::string_view text);
// The platform's trim of bytes up to 0x20 at both ends, then both of the above.
std::string ReferenceParticipantName(std::string_view typed);
