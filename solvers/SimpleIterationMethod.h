#pragma once

#include <cassert>

#include "solvers/Arithmetic.h"
#include "solvers/CycleDetector.h"
#include "solvers/IterationStopped.h"
#include "solvers/LinearSystem.h"

namespace solvers {

// One pass: x from the previous iterate alone, which then becomes x. Returns whether no
// unknown changed by more than precision.
template <arith::Engine X>
bool simpleIterationPass(int n, const TMatrix& a, const TVector& b, TVector& previous, TVector& x,
                         double precision) {
    for (int i = 1; i <= n; ++i) {
        double s = 0.0;
        for (int j = 1; j <= n; ++j) {
            if (j != i) {
                s = arith::store(X(a(i, j)) * previous[j] + s);
            }
        }
        x[i] = arith::store(arith::divide(X(b[i]) - s, X(a(i, i))));
    }
    bool converged = true;
    for (int i = 1; i <= n; ++i) {
        if (arith::greater(abs(X(x[i]) - previous[i]), X(precision))) {
            converged = false;
        }
        previous[i] = x[i];
    }
    return converged;
}

// SolveIteration on the engine X (Solvers.h).
template <arith::Engine X>
bool simpleIteration(int n, TMatrix a, TVector b, TVector& x, double precision,
                     int iterationCount) {
    assert(n >= 1 && n <= kMaxUnknowns);

    TVector previous;
    for (int i = 1; i <= n; ++i) {
        previous[i] = 0.0;
        x[i] = 0.0;
    }

    // The pass that ends the run: the count; a count below 1 is never reached. Once the
    // passes cycle, the pass that stands in the cycle where the count would, since every
    // pass of a cycle repeats, without converging and without an error.
    long long last = iterationCount;
    bool cycling = false;
    CycleDetector cycle(x);
    for (long long pass = 1;; ++pass) {
        const bool converged = simpleIterationPass<X>(n, a, b, previous, x, precision);
        if (converged || pass == last) {
            return converged;
        }
        if (cycling) {
            continue;
        }
        if (const long long length = cycle.step(x)) {
            if (iterationCount < 1) {
                throw EPrecisionUnreachable(pass, length);
            }
            last = pass + (iterationCount - pass) % length;
            if (last == pass) {
                return false;
            }
            cycling = true;
        } else if (pass == kIterationLimit) {
            throw EIterationLimit();
        }
    }
}

}  // namespace solvers
