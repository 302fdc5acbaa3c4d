#pragma once

// The arithmetic of the solvers: every intermediate of one formula is carried with a
// 64-bit significand (the x87 extended format) and rounded to double once, when stored.
// The solvers are written once against the engine interface below; HardwareArithmetic.h
// and SoftwareArithmetic.h are its two engines, and ConfiguredArithmetic.h names the one
// this build uses.
//
// Floating-point errors are found by checking each division and each stored value, not by
// hardware traps: with finite double operands no formula here leaves the extended range,
// so a NaN can only come from 0/0, an infinity only from x/0, and a finite extended value
// that becomes infinite as a double is an overflow.

#include <cmath>
#include <concepts>
#include <limits>

#include "platform/rtl/Exceptions.h"

namespace solvers::arith {

// An engine is a value type X of extended intermediates:
// - X(double) is exact, and a double operand of + - * / is converted so;
// - each of + - * / rounds the exact result to nearest (ties to even) with 64 bits;
// - abs(x) and the raw comparisons < and == are exact, and false when a NaN is involved;
// - isNaN(x) and toDouble(x), which rounds to the nearest double, subnormals included,
//   and gives an infinity beyond the double range.
template <class X>
concept Engine = requires(const X& x, double d) {
    {X(d)};
    { x + x } -> std::same_as<X>;
    { x - x } -> std::same_as<X>;
    { x* x } -> std::same_as<X>;
    { x / x } -> std::same_as<X>;
    { abs(x) } -> std::same_as<X>;
    { x < x } -> std::same_as<bool>;
    { x == x } -> std::same_as<bool>;
    { isNaN(x) } -> std::same_as<bool>;
    { toDouble(x) } -> std::same_as<double>;
};

[[noreturn]] void raiseDivisionByZero(bool dividendIsZeroOrNaN);
[[noreturn]] void raiseStoreError(bool isNaN);
[[noreturn]] void raiseUnordered();

// Rounds an extended result to the stored double; throws EOverflow when it leaves the
// double range (EInvalidOp for a NaN that non-finite inputs may have produced). Rounding
// to nearest makes every value from half an ulp above the largest double, 2^1024 - 2^970,
// infinite: that is where the store overflows, as the x87 unit's store does.
template <Engine X>
double store(const X& value) {
    const double stored = toDouble(value);
    if (!std::islessequal(std::fabs(stored), std::numeric_limits<double>::max())) [[unlikely]] {
        raiseStoreError(isNaN(value));
    }
    return stored;
}

// Division; throws EZeroDivide, or EInvalidOp for 0/0.
template <Engine X>
X divide(const X& dividend, const X& divisor) {
    if (divisor == X(0.0)) [[unlikely]] {
        raiseDivisionByZero(dividend == X(0.0) || isNaN(dividend));
    }
    return dividend / divisor;
}

// Ordered comparisons: a NaN operand is an invalid operation.
template <Engine X>
bool greater(const X& a, const X& b) {
    if (isNaN(a) || isNaN(b)) [[unlikely]] {
        raiseUnordered();
    }
    return b < a;
}

template <Engine X>
bool greaterOrEqual(const X& a, const X& b) {
    if (isNaN(a) || isNaN(b)) [[unlikely]] {
        raiseUnordered();
    }
    return !(a < b);
}

// The same for stored doubles.
inline bool greater(double a, double b) {
    if (std::isunordered(a, b)) [[unlikely]] {
        raiseUnordered();
    }
    return std::isgreater(a, b);
}

inline bool greaterOrEqual(double a, double b) {
    if (std::isunordered(a, b)) [[unlikely]] {
        raiseUnordered();
    }
    return std::isgreaterequal(a, b);
}

}  // namespace solvers::arith
