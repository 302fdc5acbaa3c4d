#pragma once

#include <array>
#include <cassert>
#include <cmath>

#include "solvers/Arithmetic.h"
#include "solvers/CycleDetector.h"
#include "solvers/IterationStopped.h"
#include "solvers/LinearSystem.h"

namespace solvers {

template <arith::Engine X>
bool strictlyDiagonallyDominant(int n, const TMatrix& a) {
    for (int i = 1; i <= n; ++i) {
        double s = 0.0;
        for (int j = 1; j <= n; ++j) {
            if (j != i) {
                s = arith::store(X(std::fabs(a(i, j))) + s);
            }
        }
        if (!arith::greater(std::fabs(a(i, i)), s)) {
            return false;
        }
    }
    return true;
}

// The reciprocals of the diagonal are the same in every sweep; they stay extended.
template <arith::Engine X>
using Reciprocals = std::array<X, kMaxUnknowns>;

// One sweep over x, which is both iterates: x[1..i-1] are already this sweep's values.
// Returns the largest change.
template <arith::Engine X>
double seidelSweep(int n, const TMatrix& a, const TVector& b, const Reciprocals<X>& reciprocal,
                   TVector& x) {
    double d = 0.0;
    for (int i = 1; i <= n; ++i) {
        double s1 = 0.0;
        for (int j = 1; j < i; ++j) {
            s1 = arith::store(X(a(i, j)) * x[j] + s1);
        }
        double s2 = 0.0;
        // Starts at i, so the old x[i] is included and s1 + s2 is the whole left side.
        for (int j = i; j <= n; ++j) {
            s2 = arith::store(X(a(i, j)) * x[j] + s2);
        }
        const double old = x[i];
        // With a diagonal of 4, x[i] = 1, a left side of 6 and a right side of 2, the residual is
        // 4 and x[i] becomes 1 - 0.25 * 4 = 0.
        const X residual = (X(s1) + s2) - b[i];
        x[i] = arith::store(X(x[i]) - reciprocal[i - 1] * residual);

        const X change = abs(X(old) - x[i]);
        if (X(d) < change) {
            d = arith::store(change);
        }
    }
    return d;
}

// SolveSeidel on the engine X (Solvers.h).
template <arith::Engine X>
bool seidel(int n, TMatrix a, TVector b, TVector& x, double precision) {
    assert(n >= 1 && n <= kMaxUnknowns);

    if (!strictlyDiagonallyDominant<X>(n, a)) {
        return false;
    }
    Reciprocals<X> reciprocal;
    for (int i = 1; i <= n; ++i) {
        reciprocal[i - 1] = arith::divide(X(1.0), X(a(i, i)));
    }

    CycleDetector cycle(x);
    for (long long sweep = 1;; ++sweep) {
        if (!arith::greaterOrEqual(seidelSweep(n, a, b, reciprocal, x), precision)) {
            return true;
        }
        if (const long long length = cycle.step(x)) {
            throw EPrecisionUnreachable(sweep, length);
        }
        if (sweep == kIterationLimit) {
            throw EIterationLimit();
        }
    }
}

}  // namespace solvers
