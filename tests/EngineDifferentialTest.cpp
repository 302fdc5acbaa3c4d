// The software engine against the x87 unit where there is one and against MPFR where it is
// installed, operation by operation: random formulas on random doubles and on the special
// ones (zeros of both signs, subnormals, the largest double, infinities, NaNs), chosen so
// that the halfway cases of each rounding come often (to 64 bits, to a double, to a
// subnormal of either format) and that squares and scalings reach both ends of the x87
// exponent range. After each operation the result is compared bit for bit in the x87
// layout, its stored double, its comparisons with the operands and its magnitude. A NaN is
// compared as a NaN: which one a formula gives never reaches a result (Arithmetic.h). A
// build that has neither compares a digest of all that with the one they give.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ios>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Engines.h"

namespace solvers::arith {

#if TETROLIN_HARDWARE_ENGINE
// The register's value as the x87 unit holds it: 8 bytes of significand, then 2 of sign
// and exponent.
ExtendedBits bitsOf(const HardwareExtended& x) {
    const long double value = x.value();
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    ExtendedBits bits{};
    std::memcpy(&bits.significand, bytes, 8);
    std::memcpy(&bits.signAndExponent, bytes + 8, 2);
    return bits;
}
#endif

namespace {

enum class Op { Add, Subtract, Multiply, Divide };

// r[target] = r[left] op (operand < 0 ? r[right] : leaves[operand]), or with the sides
// exchanged.
struct Step {
    Op op;
    int target;
    int left;
    int right;
    int operand;
    bool operandFirst;
};

struct Formula {
    std::vector<double> leaves;  // the registers start from the first four
    std::vector<Step> steps;
};

constexpr int kRegisters = 4;

// Multiplies the first three registers by 2^by, in exact steps but the last.
void scale(Formula& f, int by) {
    const auto multiply = [&](double factor) {
        f.leaves.push_back(factor);
        for (int r = 0; r < 3; ++r) {
            f.steps.push_back(
                {Op::Multiply, r, r, -1, static_cast<int>(f.leaves.size()) - 1, false});
        }
    };
    for (; by > 1000; by -= 1000) {
        multiply(0x1p1000);
    }
    for (; by < -1000; by += 1000) {
        multiply(0x1p-1000);
    }
    multiply(std::ldexp(1.0, by));
}

// Unused, as show is, in a build with neither the x87 unit nor MPFR to compare with.
[[maybe_unused]] std::string describe(const Formula& f, std::size_t failedStep) {
    std::ostringstream out;
    out << std::hexfloat << "leaves";
    for (double v : f.leaves) {
        out << ' ' << v;
    }
    for (std::size_t k = 0; k <= failedStep; ++k) {
        const Step& s = f.steps[k];
        const std::string other =
            s.operand < 0 ? "r" + std::to_string(s.right) : "leaf " + std::to_string(s.operand);
        const std::string self = "r" + std::to_string(s.left);
        out << "\n  r" << s.target << " = " << (s.operandFirst ? other : self) << ' '
            << "+-*/"[static_cast<int>(s.op)] << ' ' << (s.operandFirst ? self : other);
    }
    return out.str();
}

// Doubles of every kind, many of them short, so that their sums and products fall on the
// halfway points of a rounding.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : random_(seed) {}

    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

    double leaf() {
        constexpr double kSpecial[] = {0.0,
                                       -0.0,
                                       std::numeric_limits<double>::denorm_min(),
                                       0x0.fffffffffffffp-1022,
                                       0x1p-1022,
                                       std::numeric_limits<double>::max(),
                                       std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN(),
                                       1.0,
                                       0x1.0000000000001p0,
                                       0x1.fffffffffffffp-1,
                                       3.0,
                                       0.1,
                                       0x1p1023,
                                       0x1p-1074};
        const double sign = below(2) ? -1.0 : 1.0;
        switch (below(6)) {
            case 0:
                return sign * kSpecial[below(std::size(kSpecial))];
            case 1: {  // any bits at all
                const std::uint64_t bits = random_();
                double v;
                std::memcpy(&v, &bits, sizeof v);
                return v;
            }
            case 2:  // a power of two, to scale by
                return sign * std::ldexp(1.0, below(2098) - 1074);
            default: {  // 1 to 53 bits at any exponent
                const int width = 1 + below(53);
                const double significand =
                    std::ldexp(static_cast<double>((random_() >> (64 - width)) | 1), -width);
                return sign * std::ldexp(significand, below(2100) - 1075);
            }
        }
    }

    // Random leaves and steps; most formulas first set up a halfway case, in the first
    // registers: r1 a tie away from r0, perhaps with a tail r2 far below that tips it, and
    // the three scaled together near an end of the x87 range or of the double range.
    Formula formula() {
        Formula f;
        for (int k = 0; k < kRegisters + 8; ++k) {
            f.leaves.push_back(leaf());
        }
        const double base = f.leaves[0];
        // One draw a statement: the order of a call's arguments is the compiler's.
        const bool tie = below(4) != 0 && std::isfinite(base) && base != 0;
        if (tie) {
            const int places[] = {53, 54, 55, 63, 64, 65};
            const double sign = below(2) ? -1.0 : 1.0;
            const double odd = below(2) ? 1.0 : 3.0;
            const int place = places[below(std::size(places))];
            f.leaves[1] = sign * std::ldexp(odd, std::ilogb(base) - place);
            const double tailSign = below(2) ? -sign : sign;
            const int tailPlace = 56 + below(80);
            f.leaves[2] = tailSign * std::ldexp(1.0, std::ilogb(base) - tailPlace);
            if (below(2)) {
                f.steps.push_back({Op::Add, 1, 1, 2, -1, false});
            }
        }
        if (below(2) && std::isfinite(base) && base != 0) {
            const int ends[] = {16383, 16384, -16382, -16383, -16445, 1023, -1022, -1074};
            const int end = ends[below(std::size(ends))];
            scale(f, end + below(5) - 2 - std::ilogb(base));
        }
        if (tie) {
            f.steps.push_back({below(2) ? Op::Add : Op::Subtract, 0, 0, 1, -1, false});
        }
        const int steps = 4 + below(28);
        for (int k = 0; k < steps; ++k) {
            Step s{static_cast<Op>(below(4)),
                   below(kRegisters),
                   below(kRegisters),
                   -1,
                   -1,
                   below(2) == 0};
            if (below(3) == 0) {
                s.right = below(kRegisters);  // a square, when it is left
            } else {
                s.operand = below(f.leaves.size());
            }
            f.steps.push_back(s);
        }
        return f;
    }

private:
    std::mt19937_64 random_;
};

// What one operation's result shows: its bits, its stored double, its comparisons with its
// operands, its magnitude.
struct Observation {
    ExtendedBits bits;
    std::uint64_t stored;
    bool less, greater, equal;
    ExtendedBits magnitude;
    friend bool operator==(const Observation&, const Observation&) = default;
};

constexpr std::uint64_t kNaNSignificand = std::uint64_t{3} << 62;

ExtendedBits canonical(ExtendedBits bits) {
    if ((bits.signAndExponent & 0x7fff) == 0x7fff && bits.significand != std::uint64_t{1} << 63) {
        return {0x7fff, kNaNSignificand};
    }
    return bits;
}

std::uint64_t canonical(double d) {
    std::uint64_t bits = 0x7ff8'0000'0000'0000;
    if (!std::isnan(d)) {
        std::memcpy(&bits, &d, sizeof bits);
    }
    return bits;
}

template <class X>
std::vector<Observation> evaluate(const Formula& f) {
    std::vector<X> r;
    for (int k = 0; k < kRegisters; ++k) {
        r.push_back(X(f.leaves[k]));
    }
    std::vector<Observation> trace;
    for (const Step& s : f.steps) {
        const X other = s.operand < 0 ? r[s.right] : X(f.leaves[s.operand]);
        const X& a = s.operandFirst ? other : r[s.left];
        const X& b = s.operandFirst ? r[s.left] : other;
        X result;
        switch (s.op) {
            case Op::Add:
                result = a + b;
                break;
            case Op::Subtract:
                result = a - b;
                break;
            case Op::Multiply:
                result = a * b;
                break;
            case Op::Divide:
                result = a / b;
                break;
        }
        trace.push_back({canonical(bitsOf(result)), canonical(toDouble(result)), result < other,
                         other < result, result == a, canonical(bitsOf(abs(result)))});
        r[s.target] = result;
    }
    return trace;
}

[[maybe_unused]] std::string show(const Observation& o) {
    std::ostringstream out;
    out << std::hex << "bits " << o.bits.signAndExponent << ':' << o.bits.significand << " stored "
        << o.stored << " <" << o.less << " >" << o.greater << " ==" << o.equal << " abs "
        << o.magnitude.signAndExponent << ':' << o.magnitude.significand;
    return out.str();
}

constexpr int kFormulas = 30000;

// FNV-1a of every observation of every formula, as the x87 unit and MPFR give them: the
// software engine's must be the same where neither is there to compare with (WebAssembly).
// The tests that compare with them check this digest too, so a change of the formulas
// shows there with the digest to record.
constexpr std::uint64_t kRecordedDigest = 0xdf1bc6e05f1e8f2f;

template <class X>
std::uint64_t digest() {
    Draw draw(20261230);
    std::uint64_t h = 14695981039346656037ULL;
    for (int k = 0; k < kFormulas; ++k) {
        for (const Observation& o : evaluate<X>(draw.formula())) {
            const std::uint64_t words[] = {o.bits.signAndExponent,
                                           o.bits.significand,
                                           o.stored,
                                           o.less,
                                           o.greater,
                                           o.equal,
                                           o.magnitude.signAndExponent,
                                           o.magnitude.significand};
            for (std::uint64_t w : words) {
                h = (h ^ w) * 1099511628211ULL;
            }
        }
    }
    return h;
}

template <class Y>
void expectTheSoftwareEngineAgreesWith(const char* name) {
    EXPECT_EQ(digest<Y>(), kRecordedDigest) << std::hex << name << " gives another digest";
    Draw draw(20261230);
    int differing = 0;
    long long operations = 0;
    for (int k = 0; k < kFormulas; ++k) {
        const Formula f = draw.formula();
        const std::vector<Observation> expected = evaluate<Y>(f);
        const std::vector<Observation> got = evaluate<SoftwareExtended>(f);
        operations += static_cast<long long>(f.steps.size());
        for (std::size_t step = 0; step < f.steps.size(); ++step) {
            if (!(got[step] == expected[step])) {
                if (++differing <= 10) {
                    ADD_FAILURE() << "formula " << k << ", step " << step << ":\n"
                                  << describe(f, step) << "\n"
                                  << name << ": " << show(expected[step])
                                  << "\nsoftware: " << show(got[step]);
                }
                break;
            }
        }
    }
    EXPECT_EQ(differing, 0) << "of " << kFormulas << " formulas, " << operations << " operations";
}

TEST(EngineDifferential, SoftwareAgreesWithTheX87Unit) {
#if TETROLIN_HARDWARE_ENGINE
    expectTheSoftwareEngineAgreesWith<HardwareExtended>("x87");
#else
    GTEST_SKIP() << "this build's long double is not the x87 format";
#endif
}

TEST(EngineDifferential, SoftwareAgreesWithMpfr) {
#if TETROLIN_MPFR
    expectTheSoftwareEngineAgreesWith<MpfrExtended>("MPFR");
#else
    GTEST_SKIP() << "MPFR is not installed for this build's target";
#endif
}

TEST(EngineDifferential, SoftwareGivesTheRecordedDigest) {
    EXPECT_EQ(digest<SoftwareExtended>(), kRecordedDigest) << std::hex;
}

}  // namespace
}  // namespace solvers::arith
