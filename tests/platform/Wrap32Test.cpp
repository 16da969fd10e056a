/*
 * Checks that 32-bit sums, differences and products wrap modulo 2^32.
 */
#include "platform/Wrap32.h"

#include <gtest/gtest.h>

#include <limits>

using namespace platform;

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(Wrap32, WrapsLikeUncheckedMachineArithmetic) {
    EXPECT_EQ(Add32(kMax, 1), kMin);
    EXPECT_EQ(Sub32(kMin, 1), kMax);
    // The product is 2^32, whose low 32 bits are 0.
    EXPECT_EQ(Mul32(65536, 65536), 0);
    // 2^31 is one above kMax, so it wraps back to kMin.
    EXPECT_EQ(Mul32(kMin, -1), kMin);
    EXPECT_EQ(Add32(2850, -500), 2350);
}

} // namespace
