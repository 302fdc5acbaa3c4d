#pragma once

#include <cstdint>
#include <string_view>

namespace rtl {

// Whether the decimal 0.d1d2d3... x 10^exponent, given by its digits (d1 not '0'), lies
// beyond the range of the 80-bit extended format: whether rounding it to nearest in that
// format overflows. Exact for any number of digits, whatever the compiler's long double.
bool BeyondExtendedRange(std::string_view digits, std::int64_t exponent);

}  // namespace rtl
