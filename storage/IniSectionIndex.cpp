/*
 * Computes the hash that names are looked up by and enlarges the open-addressing table that stores
 * it. Growth works from the hashes kept in the slots, so it needs no names.
 */
#include "storage/IniSectionIndex.h"

#include <cstring>

namespace ledger {

std::uint32_t IniNameHash(std::string_view name) {
    // Eight bytes at a time, bit 0x20 of each dropped: "Rule", "RULE" and
    // "rule" hash alike.
    constexpr std::uint64_t kFold = 0xDFDFDFDFDFDFDFDFULL;
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    // Starting from the length keeps "a" and "a\0" apart, whose zero-padded tails are equal.
    std::uint64_t hash = name.size();
    for (; name.size() >= 8; name.remove_prefix(8)) {
        std::uint64_t word;
        std::memcpy(&word, name.data(), 8);
        hash = (hash ^ (word & kFold)) * kMultiplier;
        hash ^= hash >> 32;
    }
    std::uint64_t tail = 0;
    for (std::size_t i = 0; i < name.size(); ++i)
        tail |= std::uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
    hash = (hash ^ (tail & kFold)) * kMultiplier;
    hash ^= hash >> 29;
    hash *= kMultiplier;
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

void IniSectionIndex::Grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.number == kNone)
            continue;
        // The wider mask gives a new home slot: going from 16 to 32 slots, hash 0x15 moves from
        // slot 5 to slot 21.
        std::size_t i = slot.hash & Mask();
        while (slots_[i].number != kNone)
            i = (i + 1) & Mask();
        slots_[i] = slot;
    }
}

} // namespace ledger
