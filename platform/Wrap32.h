#pragma once

#include <cstdint>

namespace platform {

// 32-bit arithmetic that wraps as unchecked machine arithmetic does, without
// undefined behaviour: the operation runs in 64 bits and the result keeps its
// low 32 bits (a well-defined conversion since C++20).
constexpr std::int32_t Add32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) + b);
}

constexpr std::int32_t Sub32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) - b);
}

constexpr std::int32_t Mul32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) * b);
}

} // namespace platform
