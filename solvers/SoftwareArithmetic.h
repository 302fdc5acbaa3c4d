#pragma once

// The software engine: MPFR at a precision of 64 bits, rounding to nearest, for builds
// whose long double is not the x87 format. MPFR rounds every operation correctly, as the
// x87 unit does, and its exponent range is far wider than any intermediate here needs, so
// the two engines give the same bits.

#include <mpfr.h>

#include <cmath>
#include <cstring>

#include "solvers/Arithmetic.h"

namespace solvers::arith {

// A value keeps its significand inside itself (MPFR's custom interface), so the solvers'
// intermediates live on the stack as the hardware engine's do, and nothing is allocated.
class SoftwareExtended {
public:
    static constexpr mpfr_prec_t kPrecision = 64;

    SoftwareExtended() { init(); }  // +0
    SoftwareExtended(double value) {
        if constexpr (kLimbs == 1) {
            if (value != 0 && std::isfinite(value)) [[likely]] {
                // Exact, and much faster than mpfr_set_d: the double's significand goes to the
                // top of the one limb, with the exponent of MPFR's form 0.1xxx * 2^e.
                int exponent = 0;
                const double fraction = std::frexp(std::fabs(value), &exponent);
                limbs_[0] = static_cast<mp_limb_t>(fraction * 0x1p64);  // exact: a power of 2
                mpfr_custom_init_set(value_, value < 0 ? -MPFR_REGULAR_KIND : MPFR_REGULAR_KIND,
                                     exponent, kPrecision, limbs_);
                return;
            }
        }
        init();
        mpfr_set_d(value_, value, MPFR_RNDN);
    }
    SoftwareExtended(const SoftwareExtended& other) {
        std::memcpy(limbs_, other.limbs_, sizeof limbs_);
        mpfr_custom_init_set(value_, mpfr_custom_get_kind(other.value_),
                             mpfr_custom_get_exp(other.value_), kPrecision, limbs_);
    }
    SoftwareExtended& operator=(const SoftwareExtended& other) {
        mpfr_set(value_, other.value_, MPFR_RNDN);
        return *this;
    }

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
