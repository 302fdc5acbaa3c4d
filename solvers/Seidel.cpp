#include <array>
#include <cassert>
#include <cmath>

#include "solvers/Arithmetic.h"
#include "solvers/Solvers.h"

namespace solvers {

using arith::Extended;

namespace {

bool strictlyDiagonallyDominant(int n, const TMatrix& a) {
    for (int i = 1; i <= n; ++i) {
        double s = 0.0;
        for (int j = 1; j <= n; ++j) {
            if (j != i) {
                s = arith::store(Extended{std::fabs(a(i, j))} + s);
            }
        }
        if (!arith::greater(std::fabs(a(i, i)), s)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SolveSeidel(int n, TMatrix a, TVector b, TVector& x, double precision) {
    assert(n >= 1 && n <= kMaxUnknowns);

    if (!strictlyDiagonallyDominant(n, a)) {
        return false;
    }

    // The reciprocals are the same in every sweep; they stay in extended precision.
    std::array<Extended, kMaxUnknowns> reciprocal;
    for (int i = 1; i <= n; ++i) {
        reciprocal[i - 1] = arith::divide(1, a(i, i));
    }

    for (int sweep = 1;; ++sweep) {
        double d = 0.0;
        for (int i = 1; i <= n; ++i) {
            // x is both iterates: x[1..i-1] are already this sweep's values.
            double s1 = 0.0;
            for (int j = 1; j < i; ++j) {
                s1 = arith::store(Extended{a(i, j)} * x[j] + s1);
            }
            double s2 = 0.0;
            for (int j = i; j <= n; ++j) {
                s2 = arith::store(Extended{a(i, j)} * x[j] + s2);
            }
            const double old = x[i];
            const Extended residual = (Extended{s1} + s2) - b[i];
            x[i] = arith::store(x[i] - reciprocal[i - 1] * residual);

            const Extended change = std::fabs(Extended{old} - x[i]);
            if (change > d) {
                d = arith::store(change);
            }
        }
        if (!arith::greaterOrEqual(d, precision)) {
            return true;
        }
        if (sweep == kIterationLimit) {
            throw EIterationLimit();
        }
    }
}

}  // namespace solvers
