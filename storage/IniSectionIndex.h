#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace ledger {

// The hash of a section or key name: bit 0x20 of every byte is ignored, so
// any two names that match (SameIniName, IniDocument.h), with or without
// regard to ASCII letter case, hash alike.
std::uint32_t IniNameHash(std::string_view name);

// Finds the section of a name without scanning the document: an
// open-addressing hash table from names to section numbers, which the
// document keeps in step as it adds sections. A name added again takes over
// its slot, so a lookup finds the last section of that name.
//
// The table holds no names, only their IniNameHash; the caller's
// `same(number)` tells whether section `number` bears the name looked for.
class IniSectionIndex {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    void Clear() {
        slots_.clear();
        used_ = 0;
    }

    template <class Same> void Add(std::string_view name, std::uint32_t number, Same same) {
        if ((used_ + 1) * 2 > slots_.size())
            Grow();
        const std::uint32_t hash = IniNameHash(name);
        for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            Slot& slot = slots_[i];
            if (slot.number == kNone) {
                slot = {hash, number};
                ++used_;
                return;
            }
            if (slot.hash == hash && same(slot.number)) {
                slot.number = number;
                return;
            }
        }
    }

    // The number of the last section added under the name, or kNone.
    template <class Same> std::uint32_t Find(std::string_view name, Same same) const {
        if (slots_.empty())
            return kNone;
        const std::uint32_t hash = IniNameHash(name);
        for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const Slot& slot = slots_[i];
            if (slot.number == kNone)
                return kNone;
            if (slot.hash == hash && same(slot.number))
                return slot.number;
        }
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t number = kNone;
    };

    std::size_t Mask() const { return slots_.size() - 1; }
    // Doubles the table, at least half of which stays empty.
    void Grow();

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

} // namespace ledger
