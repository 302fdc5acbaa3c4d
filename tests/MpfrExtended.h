#pragma once

// MPFR as an engine of the x87 extended format, the oracle the engines are compared with:
// 64 bits, rounding to nearest, and the x87 exponent range with its subnormals (MPFR's
// exponent range set to it and mpfr_subnormalize after each operation). Plain and slow:
// every value is initialised and cleared by MPFR.

// The integer types first, so that mpfr.h declares its functions of them.
#include <mpfr.h>
#include <cstdint>

#include "solvers/Arithmetic.h"
#include "solvers/SoftwareArithmetic.h"

namespace solvers::arith {

class MpfrExtended {
    using M = MpfrExtended;

public:
    MpfrExtended() { mpfr_init2(value_, 64), mpfr_set_zero(value_, 1); }
    MpfrExtended(double value) {
        mpfr_init2(value_, 64);
        mpfr_set_d(value_, value, MPFR_RNDN);  // exact
    }
    MpfrExtended(const MpfrExtended& other) {
        mpfr_init2(value_, 64), mpfr_set(value_, other.value_, MPFR_RNDN);
    }
    MpfrExtended& operator=(const MpfrExtended& other) {
        mpfr_set(value_, other.value_, MPFR_RNDN);
        return *this;
    }
    ~MpfrExtended() { mpfr_clear(value_); }

    friend M operator+(const M& a, const M& b) { return apply(mpfr_add, a, b); }
    friend M operator-(const M& a, const M& b) { return apply(mpfr_sub, a, b); }
    friend M operator*(const M& a, const M& b) { return apply(mpfr_mul, a, b); }
    friend M operator/(const M& a, const M& b) { return apply(mpfr_div, a, b); }
    friend bool operator<(const M& a, const M& b) { return mpfr_less_p(a.value_, b.value_); }
    friend bool operator==(const M& a, const M& b) { return mpfr_equal_p(a.value_, b.value_); }
    friend M abs(const M& a) { return apply(mpfr_abs, a); }
    friend bool isNaN(const M& a) { return mpfr_nan_p(a.value_); }
    friend double toDouble(const M& a) { return mpfr_get_d(a.value_, MPFR_RNDN); }

    // The value in the x87 layout, as bitsOf(SoftwareExtended) gives it.
    friend ExtendedBits bitsOf(const M& a) {
        const std::uint16_t sign = mpfr_signbit(a.value_) ? 0x8000 : 0;
        if (mpfr_nan_p(a.value_)) {
            return {static_cast<std::uint16_t>(sign | 0x7fff), std::uint64_t{3} << 62};
        }
        if (mpfr_inf_p(a.value_)) {
            return {static_cast<std::uint16_t>(sign | 0x7fff), std::uint64_t{1} << 63};
        }
        if (mpfr_zero_p(a.value_)) {
            return {sign, 0};
        }
        // MPFR's 0.1xxx x 2^e is the x87 unit's 1.xxx x 2^(e - 1).
        const int exponent = static_cast<int>(mpfr_get_exp(a.value_)) - 1;
        mpfr_t scaled;
        mpfr_init2(scaled, 64);
        mpfr_abs(scaled, a.value_, MPFR_RNDN);
        mpfr_set_exp(scaled, 64);
        const std::uint64_t significand = mpfr_get_uj(scaled, MPFR_RNDN);
        mpfr_clear(scaled);
        if (exponent < -16382) {
            return {sign, significand >> (-16382 - exponent)};
        }
        return {static_cast<std::uint16_t>(sign | (exponent + 16383)), significand};
    }

private:
    // The x87 unit's smallest subnormal, 2^-16445, is MPFR's 0.1 x 2^-16444; its largest
    // number lies below 2^16384, MPFR's 0.1 x 2^16385.
    static void useX87Range() {
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
    }

    template <class Operation, class... Operands>
    static M apply(Operation operation, const Operands&... operands) {
        useX87Range();
        M r;
        const int inexact = operation(r.value_, operands.value_..., MPFR_RNDN);
        mpfr_subnormalize(r.value_, inexact, MPFR_RNDN);
        return r;
    }

    mpfr_t value_;
};

static_assert(Engine<MpfrExtended>);

}  // namespace solvers::arith
