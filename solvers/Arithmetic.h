#pragma once

// The arithmetic of the solvers: every intermediate of one formula is carried in the
// x87 extended format (long double on x86-64 Linux) and rounded to double once, when
// stored. Floating-point errors are found by checking each division and each stored
// value instead of hardware traps: with finite operands an extended result cannot
// overflow, so a NaN can only come from 0/0, an infinity only from x/0, and a finite
// extended value that becomes infinite as a double is an overflow.

#include <cmath>

#include "platform/rtl/Exceptions.h"

namespace solvers::arith {

using Extended = long double;

[[noreturn]] void raiseDivisionByZero(Extended dividend);
[[noreturn]] void raiseStoreError(Extended value);

// Half an ulp above the largest double: an extended value at least this large rounds to
// infinity when stored.
inline constexpr Extended kOverflowThreshold = 0x1.fffffffffffff8p+1023L;

// Rounds an extended result to the stored double; throws EOverflow when it leaves the
// double range (EInvalidOp for a NaN that non-finite inputs may have produced). The test
// is made in extended precision so the value goes straight from the x87 unit to memory.
inline double store(Extended value) {
    if (!(std::fabs(value) < kOverflowThreshold)) [[unlikely]] {
        raiseStoreError(value);
    }
    return static_cast<double>(value);
}

// Division in extended precision; throws EZeroDivide, or EInvalidOp for 0/0.
inline Extended divide(Extended dividend, Extended divisor) {
    if (divisor == 0) [[unlikely]] {
        raiseDivisionByZero(dividend);
    }
    return dividend / divisor;
}

// Ordered comparisons: a NaN operand is an invalid operation. The double forms keep the
// compare in SSE registers, the extended ones in the x87 unit.
template <typename T>
inline void requireOrdered(T a, T b) {
    if (std::isunordered(a, b)) [[unlikely]] {
        throw rtl::EInvalidOp();
    }
}

template <typename T>
inline bool greater(T a, T b) {
    requireOrdered(a, b);
    return a > b;
}

template <typename T>
inline bool greaterOrEqual(T a, T b) {
    requireOrdered(a, b);
    return a >= b;
}

}  // namespace solvers::arith
