/*
 * Decides whether a decimal number is too large for the extended format by comparing its digits
 * with the exact decimal threshold. The threshold is worked out in integers on the first call and
 * kept, so no rounding can sway the answer near the limit.
 */
#include "platform/rtl/ExtendedRange.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace rtl {

namespace {

// The decimal digits of the smallest magnitude that overflows, halfway between the
// largest extended value (2^64 - 1) x 2^16320 and 2^16384: (2^65 - 1) x 2^16319.
std::string overflowThreshold() {
    constexpr std::uint64_t kBase = 1'000'000'000;
    std::vector<std::uint64_t> limbs{419'103'231, 893'488'147, 36};  // 2^65 - 1, low first
    const auto multiply = [&](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs) {
            const std::uint64_t product = limb * factor + carry;
            limb = product % kBase;
            carry = product / kBase;
        }
        // What is left over becomes new high limbs, so the number grows as needed.
        for (; carry != 0; carry /= kBase) {
            limbs.push_back(carry % kBase);
        }
    };
    constexpr int kShift = 16319;
    constexpr int kStep = 29;  // a limb times 2^29 stays within 64 bits
    // 16319 is 562 steps of 29 and a rest of 21, which the multiplication after the loop supplies.
    for (int i = 0; i < kShift / kStep; ++i) {
        multiply(std::uint64_t{1} << kStep);
    }
    multiply(std::uint64_t{1} << (kShift % kStep));

    std::string digits = std::to_string(limbs.back());
    for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        // Limbs below the highest need their leading zeros: 42 must add 000000042, or later digits
        // would shift.
        digits.append(9 - part.size(), '0').append(part);
    }
    return digits;
}

}  // namespace

// Reads the number as 0.digits times 10^exponent, so the first digit must not be zero for the
// exponents to be comparable. The sign plays no part.
bool BeyondExtendedRange(std::string_view digits, std::int64_t exponent) {
    static const std::string threshold = overflowThreshold();
    const auto thresholdExponent = static_cast<std::int64_t>(threshold.size());
    if (exponent != thresholdExponent) {
        return exponent > thresholdExponent;
    }
    const std::size_t length = std::max(digits.size(), threshold.size());
    // The shorter text counts as padded with zeros. At the threshold's own exponent, "12" is
    // beyond it and "11" is not, as the threshold begins 118.
    for (std::size_t i = 0; i < length; ++i) {
        const char digit = i < digits.size() ? digits[i] : '0';
        const char bound = i < threshold.size() ? threshold[i] : '0';
        if (digit != bound) {
            return digit > bound;
        }
    }
    return true;  // the halfway value itself rounds to even, which is 2^16384
}

}  // namespace rtl
