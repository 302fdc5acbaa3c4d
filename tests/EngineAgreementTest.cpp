// The three methods on a few thousand random systems of 1 to 4 unknowns, on each
// arithmetic engine: the software engine must give the same bits, the same false and the
// same error as the x87 unit where there is one, and as MPFR where it is installed. Every
// engine is also compared with the outcomes recorded in tests/data/engine_outcomes.txt,
// one digest a case, for builds that have the software engine alone (WebAssembly).
// To record them again: TETROLIN_RECORD_OUTCOMES=<file> engine_agreement_test
// --gtest_filter=Outcomes/Hardware.*

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/CharConv.h"
#include "solvers/GaussMethod.h"
#include "solvers/SeidelMethod.h"
#include "solvers/SimpleIterationMethod.h"
#include "tests/Engines.h"

namespace solvers {
namespace {

// Draw::system casts a random 0 to 2 to this type, so reordering the values changes which method
// each case runs and no longer fits the recorded digests.
enum class Method { Gauss, Seidel, Iteration };

struct Case {
    Method method;
    int n;
    TMatrix a;
    TVector b;
    // Seidel iterates from these values. For the other methods they are only what x holds on
    // entry, which shows whether a result of false left x untouched.
    TVector start;
    double precision;
    int count;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    out << "method " << static_cast<int>(c.method) << " n " << c.n << std::hexfloat;
    out << " precision " << c.precision << " count " << std::dec << c.count << std::hexfloat;
    for (int i = 1; i <= c.n; ++i) {
        out << "\n  ";
        for (int j = 1; j <= c.n; ++j) {
            out << c.a(i, j) << ' ';
        }
        out << "| " << c.b[i] << " | start " << c.start[i];
    }
    return out << std::defaultfloat;
}

// The outcome file holds one digest for each system, so a new count needs a new recording.
constexpr int kSystems = 3000;

// Entries of three kinds, each built exactly from integers so that every platform draws
// the same doubles: small integers, where pivots tie and diagonals are zero; decimals of
// three places, whose doubles are rounded; and magnitudes from the subnormals to 2^1023,
// which overflow, underflow and lose whole terms.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : rng_(seed) {}

    // Both ends are included: integer(-3, 3) has a span of 7, and a raw draw of 10 gives -3 + 10 %
    // 7 = 0. The standard fixes the output of mt19937_64 but not that of its distributions, hence
    // the plain remainder.
    std::int64_t integer(std::int64_t low, std::int64_t high) {
        return low + static_cast<std::int64_t>(rng_() % static_cast<std::uint64_t>(high - low + 1));
    }

    double entry(int kind) {
        switch (kind) {
            case 0:
                return static_cast<double>(integer(-3, 3));
            case 1:
                return static_cast<double>(integer(-20000, 20000)) / 1000;
            default: {
                const double sign = integer(0, 1) ? -1.0 : 1.0;
                // One entry in eight is a multiple of the smallest subnormal, from zero up to 2^20
                // of them, which is 2^-1054.
                if (integer(0, 7) == 0) {
                    return sign * std::ldexp(static_cast<double>(integer(0, 1 << 20)), -1074);
                }
                // The significand has its top bit set, 53 bits in all, so ldexp only shifts the
                // exponent and rounds nothing. It is drawn in a statement of its own because two
                // draws within one expression could run in either order, depending on the
                // compiler.
                const double significand = static_cast<double>(integer(1LL << 52, (1LL << 53) - 1));
                return sign * std::ldexp(significand, static_cast<int>(integer(-1022, 1023)) - 52);
            }
        }
    }

    // Every draw advances the one generator, so adding, dropping or moving a draw here alters the
    // rest of this case and the cases after it, and the digests must then be recorded again.
    Case system() {
        Case c{};
        c.method = static_cast<Method>(integer(0, 2));
        c.n = static_cast<int>(integer(1, 4));
        const int kind = static_cast<int>(integer(0, 2));
        for (int i = 1; i <= c.n; ++i) {
            for (int j = 1; j <= c.n; ++j) {
                c.a(i, j) = entry(kind);
            }
            c.b[i] = entry(kind);
            c.start[i] = integer(0, 1) ? entry(kind) : 0.0;
        }
        // Half of them diagonally dominant, so that the Seidel test lets them through and
        // simple iteration converges.
        if (integer(0, 1)) {
            for (int i = 1; i <= c.n; ++i) {
                double others = 0;
                for (int j = 1; j <= c.n; ++j) {
                    others += j == i ? 0.0 : std::fabs(c.a(i, j));
                }
                const double margin = static_cast<double>(integer(1, 8)) / 4;
                // The margin runs from 0.25 to 2. With others = 4 and margin = 0.5 the diagonal
                // becomes 4 * 1.5 + 0.5 = 6.5 in magnitude. The margin added at the end keeps it
                // above zero when the rest of the row is zero, as with a single unknown. A row
                // whose doubled sum overflows keeps the diagonal it was drawn with.
                if (std::isfinite(others * 2 + margin)) {
                    c.a(i, i) = (integer(0, 1) ? -1 : 1) * (others * (1 + margin) + margin);
                }
            }
        }
        const double precisions[] = {0.5, 1e-3, 1e-9, 1e-15, 1e-300, 0.0, -1.0};
        c.precision = integer(0, 7) == 7 ? std::fabs(entry(kind))
                                         : precisions[integer(0, std::size(precisions) - 1)];
        // The counts 0 and -1 can never be reached, and the largest int is practical only because
        // simple iteration skips whole cycles once its passes repeat.
        const int counts[] = {1, 2, 3, 10, 100, 1000, 0, -1, 2147483647};
        c.count = counts[integer(0, std::size(counts) - 1)];
        return c;
    }

private:
    std::mt19937_64 rng_;
};

// The seed is fixed, so recording, checking and the comparison of engines all see the same list in
// the same order.
std::vector<Case> cases() {
    Draw draw(20261222);
    std::vector<Case> result;
    for (int k = 0; k < kSystems; ++k) {
        result.push_back(draw.system());
    }
    return result;
}

struct Outcome {
    std::string result;  // true, false or what was thrown, with its figures
    TVector x;           // whatever the method left there

    bool operator==(const Outcome& o) const {
        return result == o.result && rtl::BitCast<std::array<std::uint64_t, kMaxUnknowns>>(x) ==
                                         rtl::BitCast<std::array<std::uint64_t, kMaxUnknowns>>(o.x);
    }

    // FNV-1a of the result and the bits of x.
    std::uint64_t digest() const {
        std::uint64_t h = 14695981039346656037ULL;
        const auto mix = [&](unsigned char byte) { h = (h ^ byte) * 1099511628211ULL; };
        for (char ch : result) {
            mix(static_cast<unsigned char>(ch));
        }
        for (double v : x.values) {
            const auto bits = rtl::BitCast<std::uint64_t>(v);
            for (int k = 0; k < 8; ++k) {
                mix(static_cast<unsigned char>(bits >> (8 * k)));
            }
        }
        return h;
    }
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << o.result << std::hexfloat;
    for (double v : o.x.values) {
        out << ' ' << v;
    }
    return out << std::defaultfloat;
}

template <class X>
Outcome run(const Case& c) {
    // x begins as the start vector for each method, and after an error it keeps what the method
    // had stored by then. That partial state is compared too, so the engines must agree on the way
    // to an error and not just on its kind.
    Outcome o{"", c.start};
    try {
        bool ok = false;
        switch (c.method) {
            case Method::Gauss:
                ok = gauss<X>(c.n, c.a, c.b, o.x);
                break;
            case Method::Seidel:
                ok = seidel<X>(c.n, c.a, c.b, o.x, c.precision);
                break;
            case Method::Iteration:
                ok = simpleIteration<X>(c.n, c.a, c.b, o.x, c.precision, c.count);
                break;
        }
        o.result = ok ? "true" : "false";
    } catch (const rtl::EMathError& e) {
        o.result = e.message();
    } catch (const EPrecisionUnreachable& e) {
        // With the pass count and cycle length in the text, both engines have to find the same
        // repetition at the same pass.
        o.result = "unreachable after " + std::to_string(e.passes()) + ", cycle of " +
                   std::to_string(e.cycleLength());
    } catch (const EIterationLimit& e) {
        o.result = "limit " + std::to_string(e.passes());
    }
    return o;
}

template <class X>
class Outcomes : public testing::Test {};

using arith::EngineNames;
using arith::Engines;
TYPED_TEST_SUITE(Outcomes, Engines, EngineNames);

// A file that cannot be opened yields an empty list, which the size check in the test below turns
// into a failure.
std::vector<std::uint64_t> recordedDigests() {
    std::ifstream file(TETROLIN_TEST_DATA "/engine_outcomes.txt");
    std::vector<std::uint64_t> digests;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line[0] != '#') {
            digests.push_back(std::stoull(line, nullptr, 16));
        }
    }
    return digests;
}

TYPED_TEST(Outcomes, GivesTheRecordedOutcomes) {
    const std::vector<Case> all = cases();
    if (const char* path = std::getenv("TETROLIN_RECORD_OUTCOMES")) {
        std::ofstream out(path);
        out << "# Digests of the outcomes of tests/EngineAgreementTest.cpp, one a case\n";
        for (const Case& c : all) {
            out << std::hex << run<TypeParam>(c).digest() << '\n';
        }
        GTEST_SKIP() << "recorded into " << path;
    }
    const std::vector<std::uint64_t> recorded = recordedDigests();
    ASSERT_EQ(recorded.size(), all.size()) << "the outcome file does not match the cases";
    int differing = 0;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const Outcome o = run<TypeParam>(all[k]);
        if (o.digest() != recorded[k] && ++differing <= 10) {
            ADD_FAILURE() << "case " << k << ": " << all[k] << "\ngives " << o;
        }
    }
    EXPECT_EQ(differing, 0);
}

// The software engine beside another engine Y of this build.
template <class Y>
void expectTheSoftwareEngineAgreesWith(const char* name) {
    const std::vector<Case> all = cases();
    int differing = 0;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const Outcome other = run<Y>(all[k]);
        const Outcome software = run<arith::SoftwareExtended>(all[k]);
        if (!(other == software) && ++differing <= 10) {
            ADD_FAILURE() << "case " << k << ": " << all[k] << "\n"
                          << name << ' ' << other << "\nsoftware " << software;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(Engines, SoftwareAgreesWithTheX87UnitToTheBitOnRandomSystems) {
#if TETROLIN_HARDWARE_ENGINE
    expectTheSoftwareEngineAgreesWith<arith::HardwareExtended>("hardware");
#else
    GTEST_SKIP() << "this build's long double is not the x87 format";
#endif
}

TEST(Engines, SoftwareAgreesWithMpfrToTheBitOnRandomSystems) {
#if TETROLIN_MPFR
    expectTheSoftwareEngineAgreesWith<arith::MpfrExtended>("MPFR");
#else
    GTEST_SKIP() << "MPFR is not installed for this build's target";
#endif
}

}  // namespace
}  // namespace solvers
