#pragma once

#include <cstdint>

namespace standings {

// Means and shares as the table shows them, one rounding for every column.

// sum / count rounded to a whole number, halves away from zero; 0 for no count.
std::int64_t RoundedMean(std::int64_t sum, std::int64_t count);

// part / whole in tenths of a per cent, rounded half up, except that 1000
// (100.0 %) means all and 0 means none: 99.95 % gives 999, 0.02 % gives 1.
int SharePermille(std::int64_t part, std::int64_t whole);

} // namespace standings
