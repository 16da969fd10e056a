#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace platform {

// Money is a signed 32-bit integer in the data files. Sums are formed in 64
// bits and kept only when they fit; nothing wraps.
inline std::optional<std::int32_t> InInt32Range(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// a * b + c * d when it fits in 32 bits. Formed in 64 bits; a product that
// leaves even those is far outside the 32-bit range whatever the other adds.
inline std::optional<std::int32_t> SumOfProductsInInt32Range(std::int64_t a, std::int64_t b,
                                                             std::int64_t c, std::int64_t d) {
    std::int64_t first = 0, second = 0, sum = 0;
    if (__builtin_mul_overflow(a, b, &first) || __builtin_mul_overflow(c, d, &second) ||
        __builtin_add_overflow(first, second, &sum))
        return std::nullopt;
    return InInt32Range(sum);
}

// "-2147483648 から 2147483647 まで", for messages about that range.
inline std::string Int32RangeText() {
    return std::to_string(std::numeric_limits<std::int32_t>::min()) + " から " +
           std::to_string(std::numeric_limits<std::int32_t>::max()) + " まで";
}

} // namespace platform
