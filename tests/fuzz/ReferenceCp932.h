#pragma once

// Code page 932 as the reference models see it, kept apart from the
// program's own helpers so that a fault there is not copied here.

// The first byte of a double-byte character: 0x81-0x9F and 0xE0-0xFC.
inline bool Cp932LeadByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (0x81 <= byte && byte <= 0x9F) || (0xE0 <= byte && byte <= 0xFC);
}

// The bytes that the INI format trims from both ends: 0x00 to 0x20.
inline bool LowByte(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}
