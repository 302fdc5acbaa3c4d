#pragma once

// The hardware engine: the x87 unit's own extended format, which the compiler offers as
// long double on x86 (Linux, MinGW-w64). Elsewhere long double is another format (IEEE
// quadruple on arm64 Linux, double with MSVC), and this header refuses to compile.

#include <cmath>
#include <cstdint>
#include <limits>

#include "solvers/Arithmetic.h"

namespace solvers::arith {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the hardware engine needs the x87 80-bit long double");

// A thin wrapper, so that the solvers' formulas read the same on both engines; every
// operation compiles to the one x87 instruction. The unit rounds to 64 bits as long as
// its precision control is left at extended, as every x86-64 C runtime starts it.
// Checked says whether store, divide and the comparisons check (kChecks).
template <bool Checked>
class BasicHardwareExtended {
public:
    constexpr BasicHardwareExtended() : value_(0.0L) {}  // +0
    constexpr BasicHardwareExtended(double value) : value_(value) {}
    constexpr explicit BasicHardwareExtended(long double value) : value_(value) {}
    // The twin's value, as it is.
    constexpr explicit BasicHardwareExtended(BasicHardwareExtended<!Checked> twin)
        : value_(twin.value()) {}

    constexpr long double value() const { return value_; }

    friend constexpr BasicHardwareExtended operator+(BasicHardwareExtended a,
                                                     BasicHardwareExtended b) {
        return BasicHardwareExtended(a.value_ + b.value_);
    }
    friend constexpr BasicHardwareExtended operator-(BasicHardwareExtended a,
                                                     BasicHardwareExtended b) {
        return BasicHardwareExtended(a.value_ - b.value_);
    }
    friend constexpr BasicHardwareExtended operator*(BasicHardwareExtended a,
                                                     BasicHardwareExtended b) {
        return BasicHardwareExtended(a.value_ * b.value_);
    }
    friend constexpr BasicHardwareExtended operator/(BasicHardwareExtended a,
                                                     BasicHardwareExtended b) {
        return BasicHardwareExtended(a.value_ / b.value_);
    }
    friend constexpr bool operator<(BasicHardwareExtended a, BasicHardwareExtended b) {
        return a.value_ < b.value_;
    }
    friend constexpr bool operator==(BasicHardwareExtended a, BasicHardwareExtended b) {
        return a.value_ == b.value_;
    }
    friend BasicHardwareExtended abs(BasicHardwareExtended a) {
        return BasicHardwareExtended(std::fabs(a.value_));
    }
    friend bool isNaN(BasicHardwareExtended a) { return std::isnan(a.value_); }
    friend double toDouble(BasicHardwareExtended a) { return static_cast<double>(a.value_); }

private:
    long double value_;
};

using HardwareExtended = BasicHardwareExtended<true>;
static_assert(Engine<HardwareExtended>);

// The same arithmetic with no check, for a solve whose errors its values reveal.
using HardwareUnchecked = BasicHardwareExtended<false>;
template <>
inline constexpr bool kChecks<HardwareUnchecked> = false;

// The x87 unit raises a sticky flag for each of the three errors, also when a store to a
// double overflows. A solve that defers its checks leaves the caller's flags of the three
// errors as they were, however it ends; the others (inexact, underflow, denormal operand)
// record what its arithmetic did, as after any other x87 arithmetic: clearing them again
// would take fnclex or fldenv, which cost more than a whole solve on some processors. The
// SSE unit's flags are not saved: the solvers compare doubles quietly, which raises at
// most its denormal flag, or its invalid flag for a signalling NaN.
class X87CallerFlags {
public:
    // The status word is stored by an asm that may, as far as GCC knows, also change the
    // state the solve starts from: nothing computed from that can be done before the store,
    // though GCC ignores FENV_ACCESS. Stored to memory, not to a register, fnstsw costs
    // Gauss on system B about 2.5 ns, not 4.
    template <class State>
    explicit X87CallerFlags(State& state) {
        asm volatile("fnstsw %0" : "=m"(status_), "+m"(state));
    }
    ~X87CallerFlags() {
        if (!kept_) [[unlikely]] {
            restoreErrors(status_ & kKept);
        }
    }
    X87CallerFlags(const X87CallerFlags&) = delete;
    X87CallerFlags& operator=(const X87CallerFlags&) = delete;

    // The unchecked solve is kept: it raised no error, so the flags are the caller's still.
    void kept() { kept_ = true; }

private:
    // Invalid operation, division by zero, overflow, and the stack fault that goes with an
    // invalid operation.
    static constexpr std::uint16_t kKept = 0x01 | 0x04 | 0x08 | 0x40;

    // The flags can only be written with the whole environment.
    static void restoreErrors(std::uint16_t errors);

    std::uint16_t status_;
    bool kept_ = false;
};

template <>
struct Deferral<HardwareExtended> {
    using Unchecked = HardwareUnchecked;
    using CallerFlags = X87CallerFlags;
};

inline void X87CallerFlags::restoreErrors(std::uint16_t errors) {
    struct {
        std::uint16_t control, reserved0, status, reserved1;
        std::uint32_t rest[5];
    } environment;
    asm volatile("fnstenv %0" : "=m"(environment) : : "memory");
    environment.status = static_cast<std::uint16_t>((environment.status & ~kKept) | errors);
    asm volatile("fldenv %0" : : "m"(environment) : "memory");
}

}  // namespace solvers::arith
