#pragma once

// The hardware engine: the x87 unit's own extended format, which the compiler offers as
// long double on x86 (Linux, MinGW-w64). Elsewhere long double is another format (IEEE
// quadruple on arm64 Linux, double with MSVC), and this header refuses to compile.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The same arithmetic with no check, for the steps whose errors the flags reveal.
using HardwareUnchecked = BasicHardwareExtended<false>;
template <>
inline constexpr bool kChecks<HardwareUnchecked> = false;

// The x87 unit raises a sticky flag for each of the three errors, also when a store to a
// double overflows. A solve leaves the caller's flags of the three errors as they were,
// however it ends; the others (inexact, underflow, denormal operand) record what its
// arithmetic did, as after any other x87 arithmetic: clearing them again would take
// fnclex or fldenv, which cost more than a whole solve on some processors. The solvers'
// comparisons of doubles are quiet, so the SSE unit's flags never change.
class X87CallerFlags {
public:
    X87CallerFlags() : errors_(status() & kKept) {}
    ~X87CallerFlags() {
        if (!seenClear_ && (status() & kKept) != errors_) [[unlikely]] {
            restoreErrors(errors_);
        }
    }
    X87CallerFlags(const X87CallerFlags&) = delete;
    X87CallerFlags& operator=(const X87CallerFlags&) = delete;

    // Whether errors of the solve would show in the flags: not when the caller left one set.
    bool clear() const { return errors_ == 0; }

    // Whether a read of the flags after the last step found the errors still clear, as
    // clear() said they were at first: then the destructor need not read them again, since
    // the stack fault only comes with an invalid operation (one fnstsw less, about 5 ns).
    void seen(bool stillClear) { seenClear_ = stillClear; }

    // Invalid operation, division by zero and overflow, in the status word.
    static constexpr std::uint16_t kErrors = 0x01 | 0x04 | 0x08;

    // The status word; the memory clobber keeps what the solve reads from memory after it.
    static std::uint16_t status() {
        std::uint16_t word;
        asm volatile("fnstsw %0" : "=a"(word) : : "memory");
        return word;
    }

private:
    // The errors and the stack fault that goes with an invalid operation.
    static constexpr std::uint16_t kKept = kErrors | 0x40;

    // The flags can only be written with the whole environment.
    static void restoreErrors(std::uint16_t errors);

    std::uint16_t errors_;
    bool seenClear_ = false;
};

// How GCC is kept from moving floating-point work across the flag test, as it may, since
// it ignores FENV_ACCESS: begin tells it that an asm may have changed the states and the
// step itself (what it captured), so nothing the step computes can be done before it;
// errorFlagged reads the status word in an asm that takes the states and the result as
// memory it reads, so every value the step stored must be in memory, and so computed,
// before fnstsw runs. The x87 unit raises its flags in program order.
template <>
struct Deferral<HardwareExtended> {
    using Unchecked = HardwareUnchecked;
    using CallerFlags = X87CallerFlags;

    template <class State, class Step>
    static void begin(State& state, Step& step) {
        asm volatile("" : "+m"(state), "+m"(step));
    }

    // Two doubles at a time, since a loop over single ones costs a solve far more than its
    // own instructions: of the exponent fields, only all ones carries into the sign bit
    // when its lowest bit is added.
    template <std::size_t N>
    static bool finite(const std::array<double, N>& values) {
        static_assert(N % 2 == 0);
        using Pair = std::uint64_t __attribute__((vector_size(16)));
        constexpr Pair kExponent = {0x7ff0'0000'0000'0000, 0x7ff0'0000'0000'0000};
        constexpr Pair kUnit = {0x0010'0000'0000'0000, 0x0010'0000'0000'0000};
        Pair carries = {0, 0};
        for (std::size_t k = 0; k < N; k += 2) {
            Pair bits;
            std::memcpy(&bits, &values[k], sizeof bits);
            carries |= (bits & kExponent) + kUnit;
        }
        return ((carries[0] | carries[1]) >> 63) == 0;
    }

    template <class Row, std::size_t N>
    static bool finite(const std::array<Row, N>& rows) {
        bool all = true;
        for (const Row& row : rows) {
            all &= finite(row);
        }
        return all;
    }

    template <class State, class Result>
    static bool errorFlagged(const State& state, const Result& result) {
        std::uint16_t word;
        asm volatile("fnstsw %0" : "=a"(word) : "m"(state), "m"(result));
        return (word & X87CallerFlags::kErrors) != 0;
    }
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
