#pragma once

// The software engine: MPFR at a precision of 64 bits, rounding to nearest, for builds
// whose long double is not the x87 format. MPFR rounds every operation correctly, as the
// x87 unit does, and its exponent range is far wider than any intermediate here needs, so
// the two engines give the same bits.

#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "solvers/Arithmetic.h"

namespace solvers::arith {

// A value keeps its significand inside itself (MPFR's custom interface), so the solvers'
// intermediates live on the stack as the hardware engine's do, and nothing is allocated.
class SoftwareExtended {
public:
    static constexpr mpfr_prec_t kPrecision = 64;

    SoftwareExtended() { init(); }  // +0
    SoftwareExtended(double value) {
        if constexpr (kOneLimb) {
            setExactly(value);
        } else {
            init();
            mpfr_set_d(value_, value, MPFR_RNDN);
        }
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
    friend double toDouble(const SoftwareExtended& a) {
        if constexpr (kOneLimb) {
            return a.rounded();
        } else {
            return mpfr_get_d(a.value_, MPFR_RNDN);
        }
    }

private:
    static constexpr int kLimbs = (kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
    // The significand is one limb of exactly 64 bits, so the conversions from and to a
    // double are integer work on it, much faster than mpfr_set_d and mpfr_get_d.
    static constexpr bool kOneLimb = kLimbs == 1 && GMP_NUMB_BITS == 64;

    // A double: sign, 11 exponent bits biased by 1023, 52 fraction bits.
    static constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kInfinity = std::uint64_t{0x7ff} << 52;
    static constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;

    // Exact: the significand goes to the top of the limb, with the exponent of MPFR's form
    // 0.1xxx * 2^e.
    void setExactly(double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        const int sign = bits & kSign ? -1 : 1;
        const auto biased = static_cast<int>((bits & kInfinity) >> 52);
        const std::uint64_t fraction = bits & (kHidden - 1);
        int kind = MPFR_REGULAR_KIND;
        mpfr_exp_t exponent = 0;
        if (biased == 0x7ff) {
            kind = fraction != 0 ? MPFR_NAN_KIND : MPFR_INF_KIND;
        } else if (biased != 0) {
            limbs_[0] = (kHidden | fraction) << 11;  // 1.f x 2^(biased - 1023)
            exponent = biased - 1022;
        } else if (fraction != 0) {
            const int shift = std::countl_zero(fraction);  // a subnormal, f x 2^-1074
            limbs_[0] = fraction << shift;
            exponent = -1010 - shift;
        } else {
            kind = MPFR_ZERO_KIND;
        }
        mpfr_custom_init_set(value_, sign * kind, exponent, kPrecision, limbs_);
    }

    // To nearest, ties to even, from the value limb x 2^(e - 64): the bits below the last
    // place of the double are dropped, 11 for a normal one and more for a subnormal one.
    double rounded() const {
        const int kind = mpfr_custom_get_kind(value_);
        const std::uint64_t sign = kind < 0 ? kSign : 0;
        switch (kind < 0 ? -kind : kind) {
            case MPFR_NAN_KIND:
                return std::numeric_limits<double>::quiet_NaN();
            case MPFR_INF_KIND:
                return std::bit_cast<double>(sign | kInfinity);
            case MPFR_ZERO_KIND:
                return std::bit_cast<double>(sign);
            default:
                break;
        }
        const mpfr_exp_t exponent = mpfr_custom_get_exp(value_);
        if (exponent > 1024) {
            return std::bit_cast<double>(sign | kInfinity);
        }
        constexpr mpfr_exp_t kSmallestNormal = -1021;  // 2^-1022 = 0.1 x 2^-1021
        const mpfr_exp_t dropped = 11 + std::max<mpfr_exp_t>(kSmallestNormal - exponent, 0);
        const std::uint64_t limb = limbs_[0];
        std::uint64_t kept = 0;
        if (dropped < 64) {
            kept = limb >> dropped;
            const std::uint64_t rest = limb & ((std::uint64_t{1} << dropped) - 1);
            const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
            kept += rest > half || (rest == half && (kept & 1) != 0);
        } else if (dropped == 64) {
            kept = limb > kSign;  // the limb is at least half of the smallest subnormal
        }
        // A normal double's kept bits hold the hidden bit, which adds one to the exponent
        // field, as a carry out of the rounding adds another: from 2^1024 - 2^970 on, that
        // makes the field all ones and the fraction zero, which is infinity.
        std::uint64_t bits = kept;
        if (exponent >= kSmallestNormal) {
            bits += static_cast<std::uint64_t>(exponent - kSmallestNormal) << 52;
        }
        return std::bit_cast<double>(sign | bits);
    }

    void init() {
        mpfr_custom_init(limbs_, kPrecision);
        mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_);
    }

    mp_limb_t limbs_[kLimbs];
    mpfr_t value_;
};

static_assert(Engine<SoftwareExtended>);

}  // namespace solvers::arith
