#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/rtl/CharConv.h"
#include "solvers/BuiltInSystems.h"
#include "solvers/ConfiguredArithmetic.h"
#include "solvers/CycleDetector.h"
#include "solvers/SimpleIterationMethod.h"
#include "solvers/Solvers.h"

namespace solvers {
namespace {

const TVector kExactA{{5.2, -4.2, 3, -1.8}};

// One Seidel sweep: any precision above the first change ends the call after it.
TVector seidelSweeps(const BuiltInSystem& s, int sweeps) {
    TVector x;
    for (int k = 0; k < sweeps; ++k) {
        EXPECT_TRUE(SolveSeidel(4, s.coefficients, s.rightSides, x, 1e300));
    }
    return x;
}

TEST(BuiltInSystems, EachRowOfSystemAIsStrictlyDominantButRowOneOfB) {
    for (int i = 1; i <= 4; ++i) {
        double others = 0;
        for (int j = 1; j <= 4; ++j) {
            others += j == i ? 0 : std::fabs(systemA().coefficients(i, j));
        }
        EXPECT_GT(std::fabs(systemA().coefficients(i, i)), others) << "row " << i;
    }
    const TMatrix& b = systemB().coefficients;
    EXPECT_LT(std::fabs(b(1, 1)), std::fabs(b(1, 2)) + std::fabs(b(1, 3)) + std::fabs(b(1, 4)));
}

// The caption notation: decimal comma, three decimals, a sign only where negative on the
// first term, " + " or " - " before the others.
std::string decimalComma(double v) {
    // The coefficients are whole thousandths, give or take the double's rounding.
    const long long thousandths = std::llround(std::fabs(v) * 1000);
    const std::string decimals = std::to_string(1000 + thousandths % 1000).substr(1);
    return (v < 0 ? "-" : "") + std::to_string(thousandths / 1000) + "," + decimals;
}

std::string notation(const TMatrix& a, const TVector& b, int i) {
    std::string text;
    for (int j = 1; j <= 4; ++j) {
        const double c = a(i, j);
        text += j == 1 ? (c < 0 ? "-" : "") : (c < 0 ? " - " : " + ");
        text += decimalComma(std::fabs(c)) + "*x" + std::to_string(j);
    }
    return text + " = " + decimalComma(b[i]);
}

TEST(BuiltInSystems, CaptionsShowTheSystemsOwnNumbers) {
    for (const BuiltInSystem* s : {&systemA(), &systemB()}) {
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(s->captions[i - 1], notation(s->coefficients, s->rightSides, i));
        }
    }
}

TEST(Gauss, SystemAGivesTheExactSolutionToTheBit) {
    TVector x;
    ASSERT_TRUE(SolveGauss(4, systemA().coefficients, systemA().rightSides, x));
    EXPECT_EQ(x, kExactA);
}

TEST(Gauss, SystemBIsSolvedWithASmallResidual) {
    const BuiltInSystem& s = systemB();
    TVector x;
    ASSERT_TRUE(SolveGauss(4, s.coefficients, s.rightSides, x));
    for (int i = 1; i <= 4; ++i) {
        long double r = s.rightSides[i];
        for (int j = 1; j <= 4; ++j) {
            r -= static_cast<long double>(s.coefficients(i, j)) * x[j];
        }
        EXPECT_LT(std::fabs(r), 1e-13) << "equation " << i;
    }
}

// The window hands its own, non-const Matrix and RightSide to every solve: a solver that
// took them by reference would eliminate or iterate in the window's system. Every way a
// solve can end leaves the caller's system as it was.
TEST(Solvers, WorkOnCopiesNotOnTheCallersSystem) {
    TMatrix singular = systemA().coefficients;
    singular.values[3] = singular.values[2];
    const struct {
        const char* solve;
        const BuiltInSystem& system;
        TMatrix coefficients;
        std::function<void(TMatrix&, TVector&, TVector&)> run;
    } cases[] = {
        {"Gauss solves A", systemA(), systemA().coefficients,
         [](TMatrix& a, TVector& b, TVector& x) { EXPECT_TRUE(SolveGauss(4, a, b, x)); }},
        {"Gauss solves B", systemB(), systemB().coefficients,
         [](TMatrix& a, TVector& b, TVector& x) { EXPECT_TRUE(SolveGauss(4, a, b, x)); }},
        {"Gauss traps at the last pivot", systemA(), singular,
         [](TMatrix& a, TVector& b, TVector& x) {
             EXPECT_THROW(SolveGauss(4, a, b, x), rtl::EZeroDivide);
         }},
        {"Seidel solves A", systemA(), systemA().coefficients,
         [](TMatrix& a, TVector& b, TVector& x) { EXPECT_TRUE(SolveSeidel(4, a, b, x, 1e-6)); }},
        {"simple iteration solves A", systemA(), systemA().coefficients,
         [](TMatrix& a, TVector& b, TVector& x) {
             EXPECT_TRUE(SolveIteration(4, a, b, x, 1e-6, 1000));
         }},
        {"simple iteration overflows on B", systemB(), systemB().coefficients,
         [](TMatrix& a, TVector& b, TVector& x) {
             EXPECT_THROW(SolveIteration(4, a, b, x, 0.5, 1000), rtl::EOverflow);
         }},
    };
    for (const auto& c : cases) {
        TMatrix a = c.coefficients;
        TVector b = c.system.rightSides;
        TVector x;
        c.run(a, b, x);
        EXPECT_EQ(a, c.coefficients) << c.solve;
        EXPECT_EQ(b, c.system.rightSides) << c.solve;
    }
}

TEST(Gauss, ZeroColumnIsRefusedBeforeXIsWritten) {
    TMatrix a{{{{0, 1, 0, 0}, {-0.0, 2, 0, 0}, {0, 3, 1, 0}, {0, 4, 0, 1}}}};
    const TVector b{{1, 2, 3, 4}};
    TVector x{{7, 7, 7, 7}};
    EXPECT_FALSE(SolveGauss(4, a, b, x));
    EXPECT_EQ(x, (TVector{{7, 7, 7, 7}}));
}

TEST(Gauss, SingularLastPivotTraps) {
    TMatrix a = systemA().coefficients;
    TVector b = systemA().rightSides;
    a.values[3] = a.values[2];
    TVector x;

    b[4] = b[3];  // a copy of the whole equation: 0 / 0
    EXPECT_THROW(SolveGauss(4, a, b, x), rtl::EInvalidOp);

    b[4] = systemA().rightSides[4];  // only the coefficients copied: b4 / 0
    EXPECT_THROW(SolveGauss(4, a, b, x), rtl::EZeroDivide);

    // The next solve computes as the first did.
    ASSERT_TRUE(SolveGauss(4, systemA().coefficients, systemA().rightSides, x));
    EXPECT_EQ(x, kExactA);
}

TEST(Gauss, SingleUnknown) {
    TMatrix a;
    TVector b{{6, 0, 0, 0}};
    TVector x;
    a(1, 1) = 4;
    ASSERT_TRUE(SolveGauss(1, a, b, x));
    EXPECT_EQ(x[1], 1.5);
    a(1, 1) = 0;
    EXPECT_THROW(SolveGauss(1, a, b, x), rtl::EZeroDivide);
}

// Partial pivoting keeps |m| <= 1, so overflow comes from the update of a large entry.
TEST(Gauss, StoredValueBeyondTheDoubleRangeOverflows) {
    const TMatrix a{{{{1, -1.5e308}, {1, 1.5e308}}}};
    TVector x;
    EXPECT_THROW(SolveGauss(2, a, TVector{{1, 1}}, x), rtl::EOverflow);
}

// A system, and what its solve ends with: "true", "false" or the error's message.
struct GaussCase {
    const char* what;
    int n;
    TMatrix a;
    TVector b;
    std::string expected;
};

void expectOutcomes(std::initializer_list<GaussCase> cases) {
    for (const GaussCase& c : cases) {
        TVector x;
        std::string outcome;
        try {
            outcome = SolveGauss(c.n, c.a, c.b, x) ? "true" : "false";
        } catch (const rtl::EMathError& e) {
            outcome = e.message();
        }
        EXPECT_EQ(outcome, c.expected) << c.what;
    }
}

// Each division and each store is checked as it comes, so the solve ends with the first
// error: the later ones, which it would have led to, never come.
TEST(Gauss, TheFirstOfTwoErrorsIsReported) {
    expectOutcomes({
        // x2 = 1 / 0, then 0 * inf in the back substitution.
        {"division by zero, then invalid",
         2,
         {{{{1, 0}, {0, 0}}}},
         {{1, 1}},
         rtl::EZeroDivide().message()},
        // An update overflows, and inf - inf follows in the next column.
        {"overflow, then invalid",
         3,
         {{{{-1, 2, 1.5e308}, {1, 1e308, 0.5}, {0.5, 1e308, 1}}}},
         {{1e308, 1.5e308, 2}},
         rtl::EOverflow().message()},
        // An update overflows, the last pivot is 0 and the back substitution meets 0 * inf.
        {"overflow, division by zero, invalid",
         3,
         {{{{-1, 1.5e308, -1}, {2, 1.5e308, 0}, {0, 0, 0}}}},
         {{1e308, -1, -1.5e308}},
         rtl::EOverflow().message()},
    });
}

// Errors that would leave a finite x behind, or none that tells (with
// StoredValueBeyondTheDoubleRangeOverflows, whose x would be 1, 0): only the check of the
// store where they happen sees them.
TEST(Gauss, ErrorsHiddenInTheResultAreReported) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    expectOutcomes({
        {"overflow of the last store",
         2,
         {{{{0.5, 0}, {0, 1}}}},
         {{kLargest, 1}},
         rtl::EOverflow().message()},
        {"overflow of the only store", 1, {{{{0.5}}}}, {{kLargest}}, rtl::EOverflow().message()},
        // 1.5e308 + 1.5e308 overflows into a(2, 2), the next pivot; carried on, 1 / inf would
        // be 0 and x1 1.
        {"overflow of a middle pivot",
         3,
         {{{{1, -1.5e308, 0}, {1, 1.5e308, 0}, {0, 1, 1}}}},
         {{1, 1, 1}},
         rtl::EOverflow().message()},
        {"division by zero of the only store", 1, {{{{0}}}}, {{6}}, rtl::EZeroDivide().message()},
        {"0 / 0 of the only store", 1, {{{{0}}}}, {{0}}, rtl::EInvalidOp().message()},
    });
}

// A NaN or an infinity given to the solve raises no flag where it goes; each is found as
// the checks find them.
TEST(Gauss, NonFiniteEntriesAreErrorsWhereTheChecksMeetThem) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    expectOutcomes({
        // Compared in the pivot search.
        {"NaN in the first column",
         2,
         {{{{kNaN, 1}, {0, 1}}}},
         {{1, 1}},
         rtl::EInvalidOp().message()},
        {"NaN below the first pivot",
         2,
         {{{{1, 1}, {kNaN, 1}}}},
         {{1, 1}},
         rtl::EInvalidOp().message()},
        {"NaN in a right side", 2, {{{{1, 0}, {0, 1}}}}, {{kNaN, 1}}, rtl::EInvalidOp().message()},
        // m = 1 / inf = 0: no stored value is infinite, and the solve succeeds.
        {"an infinite pivot", 2, {{{{kInf, 1}, {1, 1}}}}, {{1, 1}}, "true"},
        {"infinity in an update", 2, {{{{2, kInf}, {1, 1}}}}, {{1, 1}}, rtl::EOverflow().message()},
        {"infinity over a finite pivot", 1, {{{{2}}}}, {{-kInf}}, rtl::EOverflow().message()},
        // Entries beyond n are never used.
        {"NaN beyond n", 1, {{{{2, kNaN}, {kNaN, kNaN}}}}, {{1, kNaN}}, "true"},
    });
}

TEST(Seidel, SystemASweepCountsForEachPrecision) {
    struct Case {
        double precision;
        int sweeps;
    };
    for (const Case c : {Case{0.5, 3}, Case{0.01, 4}, Case{1e-6, 6}}) {
        TVector x;
        ASSERT_TRUE(SolveSeidel(4, systemA().coefficients, systemA().rightSides, x, c.precision));
        EXPECT_EQ(x, seidelSweeps(systemA(), c.sweeps)) << c.precision;
        EXPECT_NE(x, seidelSweeps(systemA(), c.sweeps - 1)) << c.precision;
    }
}

TEST(Seidel, DefaultPrecisionLandsWithinAThousandth) {
    TVector x;
    ASSERT_TRUE(SolveSeidel(4, systemA().coefficients, systemA().rightSides, x, 0.5));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(x[i], kExactA[i], 1e-3);
    }
}

TEST(Seidel, SystemBIsRefusedWithoutASweep) {
    TVector x{{1, 2, 3, 4}};
    EXPECT_FALSE(SolveSeidel(4, systemB().coefficients, systemB().rightSides, x, 0.5));
    EXPECT_EQ(x, (TVector{{1, 2, 3, 4}}));
}

TEST(Seidel, DominanceMustBeStrict) {
    TMatrix a;
    a(1, 1) = 2;
    a(1, 2) = 1;
    a(2, 1) = 1;
    a(2, 2) = 1;  // |1| == |1|: not dominant
    TVector x;
    EXPECT_FALSE(SolveSeidel(2, a, TVector{{1, 1}}, x, 0.5));
    a(2, 2) = std::nextafter(1.0, 2.0);
    EXPECT_TRUE(SolveSeidel(2, a, TVector{{1, 1}}, x, 0.5));
}

TEST(Seidel, ZeroRightSidesEndAfterOneSweepAtZero) {
    TVector x;
    ASSERT_TRUE(SolveSeidel(4, systemA().coefficients, TVector{}, x, 1e-300));
    EXPECT_EQ(x, TVector{});
}

// Sweep 2 of x = 1/2 with a(1,1) = 2 changes x1 by exactly 0.25: a change equal to the
// precision asks for one more sweep, which changes nothing.
TEST(Seidel, ChangeEqualToPrecisionSweepsAgain) {
    TMatrix a;
    a(1, 1) = 2;
    const TVector b{{1}};
    TVector x{{0.25}};
    ASSERT_TRUE(SolveSeidel(1, a, b, x, 0.25));  // 0.25 -> 0.5: change 0.25, then 0
    EXPECT_EQ(x[1], 0.5);
    TVector once{{0.25}};
    ASSERT_TRUE(SolveSeidel(1, a, b, once, 0.2500000000000001));
    EXPECT_EQ(once[1], 0.5);
}

TEST(Seidel, NaNPrecisionIsAnInvalidOperation) {
    TVector x;
    EXPECT_THROW(SolveSeidel(4, systemA().coefficients, systemA().rightSides, x,
                             std::numeric_limits<double>::quiet_NaN()),
                 rtl::EInvalidOp);
}

// A precision of zero or less is never met: the sweeps come back to an earlier state (system
// A reaches its fixed point, so any precision above zero is met), and stop.
TEST(Seidel, UnreachablePrecisionEndsOnceTheSweepsRepeat) {
    for (double precision : {0.0, -1.0}) {
        TVector x;
        EXPECT_THROW(SolveSeidel(4, systemA().coefficients, systemA().rightSides, x, precision),
                     EPrecisionUnreachable)
            << precision;
    }
}

// 5 x1 - 3 x2 = 3, -x1 - 4.5 x2 = 1 from (0, -2): the rounding leaves the sweeps alternating
// between two states next to the solution, each changing x by an ulp or so, so a precision
// of 1e-300 is never met, while 1e-15 is.
TEST(Seidel, PrecisionBelowWhatTheRoundingReachesEndsOnceTheSweepsRepeat) {
    const TMatrix a{{{{5, -3}, {-1, -4.5}}}};
    const TVector b{{3, 1}};
    TVector x{{0, -2}};
    try {
        SolveSeidel(2, a, b, x, 1e-300);
        ADD_FAILURE() << "no cycle found";
    } catch (const EPrecisionUnreachable& e) {
        EXPECT_EQ(e.cycleLength(), 2);
        EXPECT_LT(e.passes(), 100);
    }
    TVector reached{{0, -2}};
    EXPECT_TRUE(SolveSeidel(2, a, b, reached, 1e-15));
}

// Diagonal 1, off-diagonal -c / (n - 1) with c = 1 - 2^-30: strictly dominant, and both
// iterations contract by about c a step, so from zero they need some 10^10 steps to
// settle. Until the limit they neither meet a precision of 0, nor repeat, nor overflow.
TMatrix slowlyContracting(int n) {
    TMatrix a;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            a(i, j) = i == j ? 1.0 : -(1 - 0x1p-30) / (n - 1);
        }
    }
    return a;
}

TEST(Seidel, SweepsThatNeverSettleStopAtTheLimit) {
    TVector x;
    try {
        SolveSeidel(2, slowlyContracting(2), TVector{{1, 1}}, x, 0.0);
        ADD_FAILURE() << "no limit";
    } catch (const EIterationLimit& e) {
        EXPECT_EQ(e.passes(), kIterationLimit);
    }
}

TEST(SimpleIteration, SystemAPassCountsForEachPrecision) {
    struct Case {
        double precision;
        int passes;
    };
    for (const Case c : {Case{0.5, 3}, Case{1e-3, 6}, Case{1e-6, 9}}) {
        const BuiltInSystem& s = systemA();
        TVector x, atCount;
        ASSERT_TRUE(SolveIteration(4, s.coefficients, s.rightSides, x, c.precision, 1000));
        EXPECT_FALSE(
            SolveIteration(4, s.coefficients, s.rightSides, atCount, c.precision, c.passes - 1));
        ASSERT_TRUE(
            SolveIteration(4, s.coefficients, s.rightSides, atCount, c.precision, c.passes));
        EXPECT_EQ(x, atCount) << c.precision;
    }
}

TEST(SimpleIteration, DefaultsLandWithinTwoHundredths) {
    TVector x;
    ASSERT_TRUE(SolveIteration(4, systemA().coefficients, systemA().rightSides, x, 0.5, 1000));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(x[i], kExactA[i], 0.02);
    }
}

TEST(SimpleIteration, IgnoresWhatXHoldsOnEntry) {
    TVector fromZero, fromJunk{{1e300, -1e300, 5, 7}};
    SolveIteration(4, systemA().coefficients, systemA().rightSides, fromZero, 1e-3, 1000);
    SolveIteration(4, systemA().coefficients, systemA().rightSides, fromJunk, 1e-3, 1000);
    EXPECT_EQ(fromZero, fromJunk);
}

TEST(SimpleIteration, SystemBDivergesIntoOverflowOrRunsOutOfCount) {
    const BuiltInSystem& s = systemB();
    TVector x;
    EXPECT_THROW(SolveIteration(4, s.coefficients, s.rightSides, x, 0.5, 1000), rtl::EOverflow);
    EXPECT_FALSE(SolveIteration(4, s.coefficients, s.rightSides, x, 0.5, 5));
}

TEST(SimpleIteration, ZeroDiagonalTrapsInTheFirstPass) {
    TMatrix a = systemA().coefficients;
    a(2, 2) = 0;
    TVector b = systemA().rightSides;
    TVector x;
    EXPECT_THROW(SolveIteration(4, a, b, x, 0.5, 1000), rtl::EZeroDivide);
    b[2] = 0;
    EXPECT_THROW(SolveIteration(4, a, b, x, 0.5, 1000), rtl::EInvalidOp);
}

TEST(SimpleIteration, ZeroRightSidesConvergeInOnePassForAnyPrecisionFromZero) {
    TVector x{{1, 1, 1, 1}};
    EXPECT_TRUE(SolveIteration(4, systemA().coefficients, TVector{}, x, 0.0, 1));
    EXPECT_EQ(x, TVector{});
}

// x = 1 / 4 in one pass: a change of exactly 0.25 counts as converged.
TEST(SimpleIteration, ChangeEqualToPrecisionConverges) {
    TMatrix a;
    a(1, 1) = 4;
    TVector x;
    EXPECT_TRUE(SolveIteration(1, a, TVector{{1}}, x, 0.25, 1));
    EXPECT_FALSE(SolveIteration(1, a, TVector{{1}}, x, std::nextafter(0.25, 0.0), 1));
}

TEST(SimpleIteration, NaNPrecisionIsAnInvalidOperation) {
    TVector x;
    EXPECT_THROW(SolveIteration(4, systemA().coefficients, systemA().rightSides, x,
                                std::numeric_limits<double>::quiet_NaN(), 1000),
                 rtl::EInvalidOp);
}

// What running every pass gives, found without the solver's cycle detection: the passes
// are run one by one, every state is kept, and a count beyond the first repeat is taken
// back into the cycle.
std::array<std::uint64_t, kMaxUnknowns> bitsOf(const TVector& x) {
    return rtl::BitCast<std::array<std::uint64_t, kMaxUnknowns>>(x.values);
}

struct AllPasses {
    bool converged = false;
    TVector x;
};

AllPasses runAllPasses(int n, const TMatrix& a, const TVector& b, double precision,
                       long long count) {
    std::vector<TVector> states(1);  // states[k]: x after k passes
    std::map<std::array<std::uint64_t, kMaxUnknowns>, long long> seen{{bitsOf(states[0]), 0}};
    TVector previous;
    for (long long pass = 1; pass <= count; ++pass) {
        TVector x;
        if (simpleIterationPass<arith::Configured>(n, a, b, previous, x, precision)) {
            return {true, x};
        }
        const auto [earlier, isNew] = seen.emplace(bitsOf(x), pass);
        if (!isNew) {
            const long long length = pass - earlier->second;
            return {false, states[earlier->second + (count - pass) % length]};
        }
        states.push_back(x);
    }
    return {false, states.back()};
}

// System A settles on one state; the second system, of small integers, ends in a cycle of
// four states after some 60 passes.
TEST(SimpleIteration, EveryCountGivesWhatRunningAllItsPassesWould) {
    const BuiltInSystem cycling{
        .coefficients =
            {{{{6.5, -2, 1, 2}, {-3, -7.75, 0, 1}, {0, -2, -6.5, 0}, {3, -1, -1, -14}}}},
        .rightSides = {{-3, -2, 3, -2}},
        .captions = {}};
    for (const BuiltInSystem* s : {&systemA(), &cycling}) {
        for (double precision : {-1.0, 0.0, 1e-300}) {
            for (int count :
                 {1,  2,  7,  20, 21, 22,     23,     40,     41,      63,         64,
                  65, 66, 67, 68, 99, 500000, 500001, 600000, 1000001, 2147483646, 2147483647}) {
                const AllPasses expected =
                    runAllPasses(4, s->coefficients, s->rightSides, precision, count);
                TVector x;
                EXPECT_EQ(SolveIteration(4, s->coefficients, s->rightSides, x, precision, count),
                          expected.converged)
                    << precision << " " << count;
                EXPECT_EQ(bitsOf(x), bitsOf(expected.x)) << precision << " " << count;
            }
        }
    }
    // Divergence: system B overflows during its 283rd pass, whatever the count beyond.
    for (int count : {283, 1000, 2147483647}) {
        TVector x;
        EXPECT_THROW(SolveIteration(4, systemB().coefficients, systemB().rightSides, x, 0.5, count),
                     rtl::EOverflow);
    }
    TVector x;
    EXPECT_FALSE(SolveIteration(4, systemB().coefficients, systemB().rightSides, x, 0.5, 282));
}

TEST(SimpleIteration, CountBelowOneWithAnUnreachablePrecisionEndsOnceThePassesRepeat) {
    for (int count : {0, -5, -2147483647 - 1}) {
        TVector x;
        EXPECT_THROW(
            SolveIteration(4, systemA().coefficients, systemA().rightSides, x, -1.0, count),
            EPrecisionUnreachable)
            << count;
    }
    // A count below 1 with a precision that is met ends as usual.
    TVector x;
    EXPECT_TRUE(SolveIteration(4, systemA().coefficients, systemA().rightSides, x, 0.5, 0));
}

TEST(SimpleIteration, PassesThatNeverSettleStopAtTheLimitBeyondACountWithin) {
    const TMatrix a = slowlyContracting(2);
    const TVector b{{1, 1}};
    for (int count : {0, -1, 2147483647}) {
        TVector x;
        EXPECT_THROW(SolveIteration(2, a, b, x, 0.0, count), EIterationLimit) << count;
    }
    // Up to the limit, a count runs out as usual.
    TVector x;
    EXPECT_FALSE(SolveIteration(2, a, b, x, 0.0, kIterationLimit));
    const AllPasses expected = runAllPasses(2, a, b, 0.0, kIterationLimit);
    EXPECT_EQ(x, expected.x);
}

// A sequence that enters a cycle of 7 after 5 steps; -0.0 and +0.0 are different states.
TEST(CycleDetector, FindsTheLengthOfTheCycleOnceItRepeats) {
    const auto state = [](int k) { return TVector{{k < 5 ? k : 5 + (k - 5) % 7 + 0.0}}; };
    CycleDetector detector(state(0));
    int k = 1;
    long long length = 0;
    for (; k < 100 && length == 0; ++k) {
        length = detector.step(state(k));
    }
    EXPECT_EQ(length, 7);
    EXPECT_LE(k, 2 * (5 + 7) + 7);

    CycleDetector zeros(TVector{{0.0}});
    EXPECT_EQ(zeros.step(TVector{{-0.0}}), 0);
    EXPECT_EQ(zeros.step(TVector{{-0.0}}), 1);
}

}  // namespace
}  // namespace solvers
