// Each arithmetic engine this compiler can build, on the cases where the x87 unit and a
// plain 64-bit rounding could part: the store's overflow threshold, double rounding into
// doubles (subnormal ones too), the width of the significand, intermediates beyond the
// double range, the ends of the extended range, signed zeros, and the checked errors.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "solvers/Arithmetic.h"
#include "tests/Engines.h"

namespace solvers::arith {
namespace {

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kSmallest = std::numeric_limits<double>::denorm_min();

template <class X>
class Arithmetic : public testing::Test {};

TYPED_TEST_SUITE(Arithmetic, Engines, EngineNames);

// Rounding to nearest makes half an ulp above the largest double, 2^1024 - 2^970, the
// first value that overflows; the 64-bit value just below it still stores as the largest.
TYPED_TEST(Arithmetic, StoreOverflowsFromHalfAnUlpAboveTheLargestDouble) {
    using X = TypeParam;
    const X threshold = X(kLargest) + X(0x1p970);
    EXPECT_EQ(store(threshold - X(0x1p960)), kLargest);
    EXPECT_EQ(store(X(kLargest) + X(0x1p969)), kLargest);
    EXPECT_THROW(store(threshold), rtl::EOverflow);
    EXPECT_THROW(store(X(0.0) - threshold), rtl::EOverflow);
    EXPECT_THROW(store(X(kLargest) * X(2.0)), rtl::EOverflow);
}

// Rounded to 64 bits first, the tail is lost and what is left lies exactly halfway between
// two doubles, so the store rounds to even, not to the double nearest to the exact value
// as one rounding would. The x87 unit rounds twice, so both engines must. Into the
// subnormals: (1 + 2^-26)(1 - 2^-26 + 2^-52) = 1 + 2^-78, scaled to 2^-1075 (1 + 2^-78).
TYPED_TEST(Arithmetic, RoundsTwiceOnTheWayToADouble) {
    using X = TypeParam;
    EXPECT_EQ(store(X(1.0) + X(0x1p-53 + 0x1p-70)), 1.0);  // once: 1 + 2^-52
    EXPECT_EQ(store(X(1.0) - X(0x1p-54 + 0x1p-71)), 1.0);  // once: 1 - 2^-53
    const X a(1 + 0x1p-26);
    const X b(1 - 0x1p-26 + 0x1p-52);
    EXPECT_EQ(store(X(0x1p-537) * a * (X(0x1p-538) * b)), 0.0);  // once: the smallest
    EXPECT_EQ(store(X(0x1p-537) * a * (X(0x1p-537) * b)), kSmallest);
    EXPECT_EQ(store(X(3.0) * X(kSmallest) * X(0.5)), 2 * kSmallest);  // 1.5 ulps: to even
    EXPECT_EQ(store(X(5.0) * X(kSmallest) * X(0.5)), 2 * kSmallest);  // 2.5 ulps: to even
}

// A 64-bit significand: 2^-63 survives next to 1, 2^-64 is a tie that rounds to even, and
// 1/3 keeps 11 bits more than the double 1/3. An x87 unit whose precision control was
// set to double would fail each.
TYPED_TEST(Arithmetic, CarriesSixtyFourBits) {
    using X = TypeParam;
    EXPECT_EQ(store((X(1.0) + X(0x1p-63)) - X(1.0)), 0x1p-63);
    EXPECT_EQ(store((X(1.0) + X(0x1p-64)) - X(1.0)), 0.0);
    EXPECT_EQ(store((X(1.0) + X(0x1p-64 + 0x1p-100)) - X(1.0)), 0x1p-63);
    EXPECT_EQ(store(X(1.0) / X(3.0) - X(1.0 / 3)), 0x1.558p-56);
    // Past the halfway point below 1 by a tail beyond the 64 bits of the difference.
    EXPECT_EQ(store((X(1.0) - (X(0x1p-65) + X(0x1p-128))) - X(1.0)), -0x1p-64);
    EXPECT_EQ(store((X(1.0) - (X(0x1p-65) - X(0x1p-128))) - X(1.0)), 0.0);
}

// Beyond the double range every engine carries an intermediate as the x87 unit does.
TYPED_TEST(Arithmetic, IntermediatesBeyondTheDoubleRange) {
    using X = TypeParam;
    EXPECT_EQ(store(X(0x1p1000) * X(0x1p1000) * X(0x1p-750) * X(0x1p-750)), 0x1p500);
    EXPECT_EQ(store(X(0x1p-1000) * X(0x1p-1000) * X(0x1p750) * X(0x1p750)), 0x1p-500);
    EXPECT_EQ(store(X(kSmallest) * X(kSmallest) * X(0x1p1000) * X(0x1p74)), kSmallest);
    EXPECT_EQ(store(divide(X(1.0), X(kSmallest)) * X(0x1p-1000)), 0x1p74);
    EXPECT_EQ(store(divide(X(kLargest), X(kSmallest)) * X(kSmallest)), kLargest);
}

// x 2^k, in steps of 2^1000 at most, each exact but the last when it is tiny.
template <class X>
X scaled(X x, int k) {
    for (; k > 1000; k -= 1000) {
        x = x * X(0x1p1000);
    }
    for (; k < -1000; k += 1000) {
        x = x * X(0x1p-1000);
    }
    return x * X(std::ldexp(1.0, k));
}

// No formula of the solvers comes near the ends of the x87 exponent range, but an engine
// that computes as the x87 unit does has them too: infinity from 2^16384 on, and below
// 2^-16382 subnormals that keep ever fewer bits, down to 2^-16445.
TYPED_TEST(Arithmetic, TheEndsOfTheExtendedRange) {
    using X = TypeParam;
    const X top = scaled(X(1.0), 16383);
    const X largest = (X(2.0) - X(0x1p-63)) * top;
    const X halfAnUlp = scaled(X(1.0), 16383 - 64);
    EXPECT_EQ(store(scaled(largest, -16383)), 2.0);  // 2 - 2^-63 rounds to 2
    EXPECT_TRUE(X(0.0) < largest && largest < largest + halfAnUlp);
    EXPECT_THROW(store(scaled(top + top, -16383)), rtl::EOverflow);
    EXPECT_THROW(store(scaled(largest + halfAnUlp, -16383)), rtl::EOverflow);  // a tie, to even
    EXPECT_EQ(store(scaled(largest + halfAnUlp * X(0.5), -16383)), 2.0);

    const X smallest = scaled(X(1.0), -16445);
    EXPECT_EQ(store(scaled(smallest, 16445)), 1.0);
    EXPECT_EQ(store(scaled(smallest * X(0.5), 16445)), 0.0);  // a tie, to even: 0
    EXPECT_EQ(store(scaled(smallest * X(1.5), 16445)), 2.0);  // a tie, to even: 2
    EXPECT_EQ(store(scaled(smallest * X(2.5), 16445)), 2.0);
    EXPECT_EQ(store(scaled(smallest * X(0x1.0000000001p-1), 16445)), 1.0);
    EXPECT_TRUE(X(0.0) < smallest && X(0.0) == smallest * X(0.5));
    EXPECT_TRUE(std::signbit(store(X(-0.5) * smallest)));

    // At 2^-16420 a number keeps 26 bits, a last place of 2^-25 next to 1; 2^-16382 keeps 64.
    const auto throughTheSubnormals = [](const X& x) {
        return store(scaled(scaled(x, -16420), 16420));
    };
    EXPECT_EQ(store(scaled(scaled(X(1.0) + X(0x1p-40), -16382), 16382)), 1 + 0x1p-40);
    EXPECT_EQ(throughTheSubnormals(X(1.0) + X(0x1p-40)), 1.0);
    EXPECT_EQ(throughTheSubnormals(X(1.0) + X(0x1p-25)), 1 + 0x1p-25);
    EXPECT_EQ(throughTheSubnormals(X(1.0) + X(0x1p-26)), 1.0);  // a tie, to even
    EXPECT_EQ(throughTheSubnormals(X(1.0) + X(0x1p-26 + 0x1p-50)), 1 + 0x1p-25);
    EXPECT_EQ(throughTheSubnormals(X(1.0) + X(0x1p-25 + 0x1p-26)), 1 + 0x1p-24);  // to even
}

TYPED_TEST(Arithmetic, SubnormalsAndSignedZerosConvertExactly) {
    using X = TypeParam;
    for (double v :
         {kSmallest, -kSmallest, 3 * kSmallest, 0x1.fffffffffffffp-1023, 0.1, -kLargest}) {
        EXPECT_EQ(store(X(v)), v);
    }
    EXPECT_TRUE(std::signbit(store(X(-0.0))));
    EXPECT_FALSE(std::signbit(store(X(0.0))));
    EXPECT_TRUE(std::signbit(store(X(-0.0) * X(1.0))));
    EXPECT_FALSE(std::signbit(store(X(-0.0) + X(0.0))));
}

TYPED_TEST(Arithmetic, DivisionByZeroAndZeroByZero) {
    using X = TypeParam;
    EXPECT_THROW(divide(X(1.0), X(0.0)), rtl::EZeroDivide);
    EXPECT_THROW(divide(X(-1.0), X(-0.0)), rtl::EZeroDivide);
    EXPECT_THROW(divide(X(0.0), X(0.0)), rtl::EInvalidOp);
    EXPECT_THROW(divide(X(-0.0), X(0.0)), rtl::EInvalidOp);
    EXPECT_THROW(divide(X(std::numeric_limits<double>::quiet_NaN()), X(0.0)), rtl::EInvalidOp);
    EXPECT_EQ(store(divide(X(1.0), X(kSmallest)) * X(kSmallest)), 1.0);
}

TYPED_TEST(Arithmetic, OrderedComparisons) {
    using X = TypeParam;
    const X nan(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(greater(X(1.0), X(0.0)));
    EXPECT_FALSE(greater(X(1.0), X(1.0)));
    EXPECT_TRUE(greaterOrEqual(X(1.0), X(1.0)));
    EXPECT_FALSE(greaterOrEqual(X(-0.0), X(kSmallest)));
    EXPECT_TRUE(greaterOrEqual(X(-0.0), X(0.0)));
    EXPECT_THROW(greater(nan, X(0.0)), rtl::EInvalidOp);
    EXPECT_THROW(greaterOrEqual(X(0.0), nan), rtl::EInvalidOp);
    EXPECT_THROW(store(nan), rtl::EInvalidOp);
}

#if TETROLIN_MPFR
// The software engine converts between doubles and its 64-bit significands itself. A sum
// of two doubles carries 64 bits of both, so that its rounding to a double goes through
// every case: normal, subnormal, ties, carries into the next binade and into infinity. MPFR
// (the tests' oracle) computes the same sum and rounds it with its own conversions.
TEST(SoftwareConversions, RoundAsMpfrDoes) {
    std::mt19937_64 random(7);
    const auto draw = [&] {
        const double significand = std::ldexp(static_cast<double>(random() >> 11), -53) + 0.5;
        const int exponent = static_cast<int>(random() % 2097) - 1073;  // down to 2^-1074
        return (random() & 1 ? -1 : 1) * std::ldexp(significand, exponent);
    };
    int differing = 0;
    for (int k = 0; k < 100000; ++k) {
        const double a = k % 4 == 0 ? kLargest : draw();
        // A term from just below a's last place to far below, exactly half of it at times.
        const int below = static_cast<int>(random() % 24) + (k % 3 == 0 ? 53 : 40);
        double b = std::ldexp(draw() < 0 ? -1.0 : 1.0, std::ilogb(a) - below);
        if (k % 5 != 0) {
            b *= 1 + std::ldexp(static_cast<double>(random() % 4096), -12);
        }
        const double expected = toDouble(MpfrExtended(a) + MpfrExtended(b));
        const double got = toDouble(SoftwareExtended(a) + SoftwareExtended(b));
        if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(expected) &&
            ++differing <= 10) {
            ADD_FAILURE() << std::hexfloat << a << " + " << b << ": " << got << ", MPFR "
                          << expected;
        }
    }
    EXPECT_EQ(differing, 0);
}
#endif

}  // namespace
}  // namespace solvers::arith
