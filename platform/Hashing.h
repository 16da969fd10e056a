#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

// Hashes of whole data files, from maintained libraries: the journal keeps one
// for each file's state before and after a change, so that recovery can tell
// exactly which state a file is in.

// XXH3, 128 bits (libxxhash): what the journal writes now. It only has to
// tell states of our own files apart, never to resist someone forging them
// (whoever can write the folder can write the files), and it costs a small
// part of what writing the file costs.
using ContentHash = std::array<std::uint8_t, 16>;
ContentHash HashContent(std::string_view bytes);

// XXH3, 64 bits: the check of one part of a journal.
std::uint64_t HashPart(std::string_view bytes);

// SHA-256 (Nettle): what journals of the previous format hold.
using Sha256Digest = std::array<std::uint8_t, 32>;
Sha256Digest Sha256(std::string_view bytes);

} // namespace platform
