#pragma once

// The hardware engine: the x87 unit's own extended format, which the compiler offers as
// long double on x86 (Linux, MinGW-w64). Elsewhere long double is another format (IEEE
// quadruple on arm64 Linux, double with MSVC), and this header refuses to compile.

#include <cmath>
#include <limits>

#include "solvers/Arithmetic.h"

namespace solvers::arith {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the hardware engine needs the x87 80-bit long double");

// A thin wrapper, so that the solvers' formulas read the same on both engines; every
// operation compiles to the one x87 instruction. The unit rounds to 64 bits as long as
// its precision control is left at extended, as glibc's and MinGW-w64's start-up leave it;
// the arithmetic tests fail on a build whose C runtime sets it to double.
class HardwareExtended {
public:
    constexpr HardwareExtended() : value_(0.0L) {}  // +0
    constexpr HardwareExtended(double value) : value_(value) {}
    constexpr explicit HardwareExtended(long double value) : value_(value) {}

    constexpr long double value() const { return value_; }

    friend constexpr HardwareExtended operator+(HardwareExtended a, HardwareExtended b) {
        return HardwareExtended(a.value_ + b.value_);
    }
    friend constexpr HardwareExtended operator-(HardwareExtended a, HardwareExtended b) {
        return HardwareExtended(a.value_ - b.value_);
    }
    friend constexpr HardwareExtended operator*(HardwareExtended a, HardwareExtended b) {
        return HardwareExtended(a.value_ * b.value_);
    }
    friend constexpr HardwareExtended operator/(HardwareExtended a, HardwareExtended b) {
        return HardwareExtended(a.value_ / b.value_);
    }
    friend constexpr bool operator<(HardwareExtended a, HardwareExtended b) {
        return a.value_ < b.value_;
    }
    friend constexpr bool operator==(HardwareExtended a, HardwareExtended b) {
        return a.value_ == b.value_;
    }
    friend HardwareExtended abs(HardwareExtended a) {
        return HardwareExtended(std::fabs(a.value_));
    }
    friend bool isNaN(HardwareExtended a) { return std::isnan(a.value_); }
    friend double toDouble(HardwareExtended a) { return static_cast<double>(a.value_); }

private:
    long double value_;
};

static_assert(Engine<HardwareExtended>);

}  // namespace solvers::arith
