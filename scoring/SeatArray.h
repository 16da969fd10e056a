#pragma once

#include <array>
#include <cstddef>

namespace scoring {

// The number of seats at the table.
inline constexpr int kSeatCount = 4;

// An array indexed like the seats and places: 1 to N.
template <class T, int N = kSeatCount> class SeatArray {
public:
    T& operator[](int index) { return items_.at(static_cast<std::size_t>(index - 1)); }
    const T& operator[](int index) const { return items_.at(static_cast<std::size_t>(index - 1)); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const SeatArray&) const = default;

private:
    std::array<T, N> items_{};
};

} // namespace scoring
