// Each arithmetic engine this compiler can build, on the cases where the x87 unit and a
// plain 64-bit rounding could part: the store's overflow threshold, double rounding into
// doubles (subnormal ones too), the width of the significand, intermediates beyond the
// double range, signed zeros, and the checked errors.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
}

// No formula of the solvers has more than a few operations on doubles, so no intermediate
// comes near the ends of the x87 exponent range (2^16384, 2^-16445); beyond the double
// range both engines carry them exactly as far as they go.
TYPED_TEST(Arithmetic, IntermediatesBeyondTheDoubleRange) {
    using X = TypeParam;
    EXPECT_EQ(store(X(0x1p1000) * X(0x1p1000) * X(0x1p-750) * X(0x1p-750)), 0x1p500);
    EXPECT_EQ(store(X(0x1p-1000) * X(0x1p-1000) * X(0x1p750) * X(0x1p750)), 0x1p-500);
    EXPECT_EQ(store(X(kSmallest) * X(kSmallest) * X(0x1p1000) * X(0x1p74)), kSmallest);
    EXPECT_EQ(store(divide(X(1.0), X(kSmallest)) * X(0x1p-1000)), 0x1p74);
    EXPECT_EQ(store(divide(X(kLargest), X(kSmallest)) * X(kSmallest)), kLargest);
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

}  // namespace
}  // namespace solvers::arith
