#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "solvers/BuiltInSystems.h"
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
    char buf[32];
    std::string text(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3).ptr);
    text[text.find('.')] = ',';
    return text;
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

TEST(Gauss, LeavesTheCallersSystemUnchanged) {
    for (const BuiltInSystem* s : {&systemA(), &systemB()}) {
        const TMatrix a = s->coefficients;
        const TVector b = s->rightSides;
        TVector x;
        SolveGauss(4, a, b, x);
        EXPECT_EQ(a, s->coefficients);
        EXPECT_EQ(b, s->rightSides);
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

}  // namespace
}  // namespace solvers
