#pragma once

// The software engine: MPFR at a precision of 64 bits, rounding to nearest, for builds
// whose long double is not the x87 format. MPFR rounds every operation correctly, as the
// x87 unit does, and its exponent range is far wider than any intermediate here needs, so
// the two engines give the same bits.

#include <mpfr.h>

#include "solvers/Arithmetic.h"

namespace solvers::arith {

// A value keeps its significand inside itself (MPFR's custom interface), so the solvers'
// intermediates live on the stack as the hardware engine's do, and nothing is allocated.
class SoftwareExtended {
public:
    static constexpr mpfr_prec_t kPrecision = 64;

    SoftwareExtended() { init(); }  // +0
    SoftwareExtended(double value) {
        init();
        mpfr_set_d(value_, value, MPFR_RNDN);
    }
    SoftwareExtended(const SoftwareExtended& other) {
        init();
        mpfr_set(value_, other.value_, MPFR_RNDN);
    }
    SoftwareExtended& operator=(const SoftwareExtended& other) {
        mpfr_set(value_, other.value_, MPFR_RNDN);
        return *this;
    }

    mpfr_srcptr get() const { return value_; }

    friend SoftwareExtended operator+(const SoftwareExtended& a, const SoftwareExtended& b) {
        SoftwareExtended r;
        mpfr_add(r.value_, a.value_, b.value_, MPFR_RNDN);
        return r;
    }
    friend SoftwareExtended operator-(const SoftwareExtended& a, const SoftwareExtended& b) {
        SoftwareExtended r;
        mpfr_sub(r.value_, a.value_, b.value_, MPFR_RNDN);
        return r;
    }
    friend SoftwareExtended operator*(const SoftwareExtended& a, const SoftwareExtended& b) {
        SoftwareExtended r;
        mpfr_mul(r.value_, a.value_, b.value_, MPFR_RNDN);
        return r;
    }
    friend SoftwareExtended operator/(const SoftwareExtended& a, const SoftwareExtended& b) {
        SoftwareExtended r;
        mpfr_div(r.value_, a.value_, b.value_, MPFR_RNDN);
        return r;
    }
    friend bool operator<(const SoftwareExtended& a, const SoftwareExtended& b) {
        return mpfr_less_p(a.value_, b.value_) != 0;
    }
    friend bool operator==(const SoftwareExtended& a, const SoftwareExtended& b) {
        return mpfr_equal_p(a.value_, b.value_) != 0;
    }
    friend SoftwareExtended abs(const SoftwareExtended& a) {
        SoftwareExtended r;
        mpfr_abs(r.value_, a.value_, MPFR_RNDN);
        return r;
    }
    friend bool isNaN(const SoftwareExtended& a) { return mpfr_nan_p(a.value_) != 0; }
    // Correctly rounded, subnormals included; infinite beyond the double range.
    friend double toDouble(const SoftwareExtended& a) { return mpfr_get_d(a.value_, MPFR_RNDN); }

private:
    static constexpr int kLimbs = (kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;

    void init() {
        mpfr_custom_init(limbs_, kPrecision);
        mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_);
    }

    mp_limb_t limbs_[kLimbs];
    mpfr_t value_;
};

static_assert(Engine<SoftwareExtended>);

}  // namespace solvers::arith
