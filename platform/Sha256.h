#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// SHA-256 of a byte string. The journal keeps one for each data file's state
// before and after a change, so that recovery can tell exactly which state a
// file is in; the processor's SHA extensions are used where it has them, so
// hashing a data file costs little beside writing it.
using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view bytes);

// The portable form alone, whatever the processor has (for tests).
Sha256Digest Sha256Portable(std::string_view bytes);
