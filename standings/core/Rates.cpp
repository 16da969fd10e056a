#include "standings/core/Rates.h"

#include <algorithm>

namespace standings {

std::int64_t RoundedMean(std::int64_t sum, std::int64_t count) {
    if (count == 0)
        return 0;
    const std::int64_t half = count / 2;
    return sum >= 0 ? (sum + half) / count : -((-sum + half) / count);
}

int SharePermille(std::int64_t part, std::int64_t whole) {
    if (whole == 0)
        return 0;
    auto permille = static_cast<int>((part * 1000 + whole / 2) / whole);
    // 100.0 % and 0.0 % say "all" and "none": a share near them stops one
    // tenth short instead of being rounded onto them.
    if (part < whole)
        permille = std::min(permille, 999);
    if (part > 0)
        permille = std::max(permille, 1);
    return permille;
}

} // namespace standings
