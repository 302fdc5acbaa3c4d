#pragma once

// The software engine: the x87 extended format in integer arithmetic, for builds whose long
// double is not that format (arm64, WebAssembly) and for the forced software build. Every
// operation gives the value the x87 unit gives with its precision control at 64 bits and
// rounding to nearest: a 64-bit significand and the 15-bit exponent range, with gradual
// underflow below 2^-16382 and infinity from 2^16384 on. No NaN carries a payload: a
// stored NaN is an error (Arithmetic.h), so which NaN a formula gives never shows.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "solvers/Arithmetic.h"

#ifndef __SIZEOF_INT128__
#error "the software engine needs unsigned __int128 (GCC or clang)"
#endif

namespace solvers::arith {

// The value in the x87 unit's 80-bit layout, for comparing engines: sign and biased
// exponent, and the significand with its explicit integer bit.
struct ExtendedBits {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
    friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

class SoftwareExtended {
public:
    SoftwareExtended() = default;  // +0
    SoftwareExtended(double value);

    friend SoftwareExtended operator+(const SoftwareExtended& a, const SoftwareExtended& b) {
        return add(a, b, b.negative_);
    }
    friend SoftwareExtended operator-(const SoftwareExtended& a, const SoftwareExtended& b) {
        return add(a, b, !b.negative_);
    }
    friend SoftwareExtended operator*(const SoftwareExtended& a, const SoftwareExtended& b);
    friend SoftwareExtended operator/(const SoftwareExtended& a, const SoftwareExtended& b);
    friend bool operator<(const SoftwareExtended& a, const SoftwareExtended& b);
    friend bool operator==(const SoftwareExtended& a, const SoftwareExtended& b);
    friend SoftwareExtended abs(const SoftwareExtended& a) {
        SoftwareExtended r = a;
        r.negative_ = false;
        return r;
    }
    friend bool isNaN(const SoftwareExtended& a) { return a.kind_ == Kind::NaN; }
    friend double toDouble(const SoftwareExtended& a);
    friend ExtendedBits bitsOf(const SoftwareExtended& a);

private:
    __extension__ using Wide = unsigned __int128;

    enum class Kind : std::uint8_t { Zero, Finite, Infinity, NaN };

    // A binary format that results are rounded into: the significand's bits and the
    // exponents of its smallest and largest normal numbers.
    struct Format {
        int precision;
        int minExponent;
        int maxExponent;
    };
    static constexpr Format kExtended{64, -16382, 16383};
    static constexpr Format kDouble{53, -1022, 1023};

    static SoftwareExtended special(Kind kind, bool negative) {
        SoftwareExtended r;
        r.kind_ = kind;
        r.negative_ = negative;
        return r;
    }

    static int leadingZeros(Wide w) {
        const auto high = static_cast<std::uint64_t>(w >> 64);
        return high != 0 ? std::countl_zero(high)
                         : 64 + std::countl_zero(static_cast<std::uint64_t>(w));
    }

    // The value significand x 2^(exponent - 127), whose bit 127 is set, and below which lie
    // non-zero bits when sticky, rounded to nearest, ties to even, into the format: on its
    // subnormal grid below its smallest normal number, infinite beyond its largest.
    static SoftwareExtended rounded(bool negative, int exponent, Wide significand, bool sticky,
                                    Format format);

    // a + b, with b's sign taken as bNegative: its own for a sum, the other for a difference.
    static SoftwareExtended add(const SoftwareExtended& a, const SoftwareExtended& b,
                                bool bNegative);
    // -1, 0 or 1 as |a| is below, equal to or above |b|; neither is a NaN.
    static int compareMagnitudes(const SoftwareExtended& a, const SoftwareExtended& b);

    // A finite value is significand_ x 2^(exponent_ - 63), with bit 63 of significand_ set;
    // the x87 format's subnormals are kept so too, their low bits zero.
    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = 0;
    Kind kind_ = Kind::Zero;
    bool negative_ = false;
};

static_assert(Engine<SoftwareExtended>);

inline SoftwareExtended::SoftwareExtended(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    negative_ = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7ff) {
        kind_ = fraction != 0 ? Kind::NaN : Kind::Infinity;
    } else if (biased != 0) {
        kind_ = Kind::Finite;
        significand_ = (std::uint64_t{1} << 63) | (fraction << 11);
        exponent_ = biased - 1023;
    } else if (fraction != 0) {
        // A subnormal double, fraction x 2^-1074, is a normal extended number.
        const int shift = std::countl_zero(fraction);
        kind_ = Kind::Finite;
        significand_ = fraction << shift;
        exponent_ = -1011 - shift;
    }
}

inline SoftwareExtended SoftwareExtended::rounded(bool negative, int exponent, Wide significand,
                                                  bool sticky, Format format) {
    // The low bits that fall below the last place: more of them under the smallest normal.
    const int dropped = 128 - format.precision + std::max(format.minExponent - exponent, 0);
    Wide kept = 0;
    if (dropped < 128) {
        kept = significand >> dropped;
        const Wide rest = significand & ((Wide{1} << dropped) - 1);
        const Wide half = Wide{1} << (dropped - 1);
        if (rest > half || (rest == half && (sticky || (kept & 1) != 0))) {
            ++kept;
        }
    } else if (dropped == 128) {
        // Half the last place at least, and more unless exactly half, which goes to even: 0.
        kept = significand != (Wide{1} << 127) || sticky;
    }
    if (kept == 0) {
        return special(Kind::Zero, negative);
    }
    // kept x 2^(exponent - 127 + dropped), normalised; the rounding may have carried.
    const int zeros = leadingZeros(kept);
    const int top = exponent - 127 + dropped + 127 - zeros;
    if (top > format.maxExponent) {
        return special(Kind::Infinity, negative);
    }
    SoftwareExtended r;
    r.kind_ = Kind::Finite;
    r.negative_ = negative;
    r.exponent_ = top;
    r.significand_ = static_cast<std::uint64_t>((kept << zeros) >> 64);
    return r;
}

inline SoftwareExtended SoftwareExtended::add(const SoftwareExtended& a, const SoftwareExtended& b,
                                              bool bNegative) {
    if (a.kind_ != Kind::Finite || b.kind_ != Kind::Finite) [[unlikely]] {
        if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) {
            return special(Kind::NaN, false);
        }
        if (a.kind_ == Kind::Infinity) {
            return b.kind_ == Kind::Infinity && a.negative_ != bNegative ? special(Kind::NaN, true)
                                                                         : a;
        }
        if (b.kind_ == Kind::Infinity) {
            return special(Kind::Infinity, bNegative);
        }
        if (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero) {
            return special(Kind::Zero, a.negative_ && bNegative);
        }
        if (a.kind_ == Kind::Zero) {
            SoftwareExtended r = b;
            r.negative_ = bNegative;
            return r;
        }
        return a;
    }
    const int order = compareMagnitudes(a, b);
    const bool subtract = a.negative_ != bNegative;
    if (order == 0 && subtract) {
        return special(Kind::Zero, false);
    }
    const SoftwareExtended& larger = order > 0 ? a : b;
    const SoftwareExtended& smaller = order > 0 ? b : a;
    // Both significands from bit 126 down, the smaller one shifted to the larger one's
    // exponent: bit 127 takes the carry of a sum. Bits shifted out are only ever those of
    // an operand at least 64 places lower, so one sticky bit stands for them.
    const Wide large = Wide{larger.significand_} << 63;
    Wide small = Wide{smaller.significand_} << 63;
    const int distance = larger.exponent_ - smaller.exponent_;
    bool sticky = false;
    if (distance >= 127) {
        small = 0;
        sticky = true;
    } else if (distance > 0) {
        sticky = (small & ((Wide{1} << distance) - 1)) != 0;
        small >>= distance;
    }
    // A difference less the lost bits is the truncated difference less one, and a fraction.
    // Bits are lost only at a distance of 64 or more, where what is taken away is 2^63 at
    // most and the difference keeps bit 125: normalising shifts by two bits at most,
    // and the lost bits stay below the half of the last place, where one sticky bit is all
    // the rounding needs of them.
    const Wide result = subtract ? large - small - sticky : large + small;
    const int zeros = leadingZeros(result);
    return rounded(order > 0 ? a.negative_ : bNegative, larger.exponent_ + 1 - zeros,
                   result << zeros, sticky, kExtended);
}

inline SoftwareExtended operator*(const SoftwareExtended& a, const SoftwareExtended& b) {
    using Kind = SoftwareExtended::Kind;
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ != Kind::Finite || b.kind_ != Kind::Finite) [[unlikely]] {
        if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) {
            return SoftwareExtended::special(Kind::NaN, false);
        }
        if (a.kind_ == Kind::Infinity || b.kind_ == Kind::Infinity) {
            return a.kind_ == Kind::Zero || b.kind_ == Kind::Zero
                       ? SoftwareExtended::special(Kind::NaN, true)
                       : SoftwareExtended::special(Kind::Infinity, negative);
        }
        return SoftwareExtended::special(Kind::Zero, negative);
    }
    // The exact product, of 127 or 128 bits.
    SoftwareExtended::Wide product = SoftwareExtended::Wide{a.significand_} * b.significand_;
    int exponent = a.exponent_ + b.exponent_ + 1;
    if ((product >> 127) == 0) {
        product <<= 1;
        --exponent;
    }
    return SoftwareExtended::rounded(negative, exponent, product, false,
                                     SoftwareExtended::kExtended);
}

inline SoftwareExtended operator/(const SoftwareExtended& a, const SoftwareExtended& b) {
    using Kind = SoftwareExtended::Kind;
    using Wide = SoftwareExtended::Wide;
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ != Kind::Finite || b.kind_ != Kind::Finite) [[unlikely]] {
        if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN || a.kind_ == b.kind_) {
            return SoftwareExtended::special(Kind::NaN, a.kind_ == b.kind_);  // 0/0, inf/inf
        }
        return SoftwareExtended::special(
            a.kind_ == Kind::Infinity || b.kind_ == Kind::Zero ? Kind::Infinity : Kind::Zero,
            negative);
    }
    // 64 or 65 quotient bits, and one more when there are 64, so that one lies below the
    // last place; the remainder says whether more non-zero bits follow.
    const Wide dividend = Wide{a.significand_} << 64;
    Wide quotient = dividend / b.significand_;
    Wide remainder = dividend - quotient * b.significand_;
    int exponent = a.exponent_ - b.exponent_;
    if ((quotient >> 64) == 0) {
        remainder <<= 1;
        quotient <<= 1;
        // Never equal, so > would do as well: an exact half here would make a x 2^65 an odd
        // multiple of b, which has at most 63 factors of two.
        if (remainder >= b.significand_) {
            remainder -= b.significand_;
            quotient |= 1;
        }
        --exponent;
    }
    return SoftwareExtended::rounded(negative, exponent, quotient << 63, remainder != 0,
                                     SoftwareExtended::kExtended);
}

inline int SoftwareExtended::compareMagnitudes(const SoftwareExtended& a,
                                               const SoftwareExtended& b) {
    if (a.kind_ != b.kind_) {
        return a.kind_ < b.kind_ ? -1 : 1;  // zero, finite, infinity
    }
    if (a.kind_ != Kind::Finite) {
        return 0;
    }
    if (a.exponent_ != b.exponent_) {
        return a.exponent_ < b.exponent_ ? -1 : 1;
    }
    return a.significand_ < b.significand_ ? -1 : a.significand_ > b.significand_ ? 1 : 0;
}

inline bool operator<(const SoftwareExtended& a, const SoftwareExtended& b) {
    using Kind = SoftwareExtended::Kind;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN ||
        (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero)) {
        return false;
    }
    if (a.negative_ != b.negative_) {
        return a.negative_;
    }
    const int order = SoftwareExtended::compareMagnitudes(a, b);
    return a.negative_ ? order > 0 : order < 0;
}

inline bool operator==(const SoftwareExtended& a, const SoftwareExtended& b) {
    using Kind = SoftwareExtended::Kind;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) {
        return false;
    }
    if (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero) {
        return true;
    }
    return a.negative_ == b.negative_ && SoftwareExtended::compareMagnitudes(a, b) == 0;
}

inline double toDouble(const SoftwareExtended& a) {
    using Kind = SoftwareExtended::Kind;
    SoftwareExtended r = a;
    if (a.kind_ == Kind::Finite) {
        r = SoftwareExtended::rounded(a.negative_, a.exponent_,
                                      SoftwareExtended::Wide{a.significand_} << 64, false,
                                      SoftwareExtended::kDouble);
    }
    std::uint64_t bits = std::uint64_t{r.negative_} << 63;
    switch (r.kind_) {
        case Kind::Zero:
            break;
        case Kind::Infinity:
            bits |= std::uint64_t{0x7ff} << 52;
            break;
        case Kind::NaN:
            bits = std::uint64_t{0x7ff8} << 48;
            break;
        case Kind::Finite:
            if (r.exponent_ >= SoftwareExtended::kDouble.minExponent) {
                bits |= static_cast<std::uint64_t>(r.exponent_ + 1023) << 52 |
                        ((r.significand_ >> 11) & ((std::uint64_t{1} << 52) - 1));
            } else {
                bits |=
                    r.significand_ >> (11 + SoftwareExtended::kDouble.minExponent - r.exponent_);
            }
            break;
    }
    double result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

inline ExtendedBits bitsOf(const SoftwareExtended& a) {
    using Kind = SoftwareExtended::Kind;
    const auto sign = static_cast<std::uint16_t>(a.negative_ ? 0x8000 : 0);
    switch (a.kind_) {
        case Kind::Zero:
            return {sign, 0};
        case Kind::Infinity:
            return {static_cast<std::uint16_t>(sign | 0x7fff), std::uint64_t{1} << 63};
        case Kind::NaN:
            return {static_cast<std::uint16_t>(sign | 0x7fff), std::uint64_t{3} << 62};
        case Kind::Finite:
            break;
    }
    constexpr int kMin = SoftwareExtended::kExtended.minExponent;
    if (a.exponent_ < kMin) {
        return {sign, a.significand_ >> (kMin - a.exponent_)};
    }
    return {static_cast<std::uint16_t>(sign | (a.exponent_ + 16383)), a.significand_};
}

}  // namespace solvers::arith
