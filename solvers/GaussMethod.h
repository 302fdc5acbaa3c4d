#pragma once

#include <cassert>
#include <cmath>
#include <utility>

#include "solvers/Arithmetic.h"
#include "solvers/LinearSystem.h"

namespace solvers {

// SolveGauss on the engine X (Solvers.h): the elimination in the copies a and b, then the
// back substitution into x.
template <arith::Engine X>
bool gauss(int n, TMatrix a, TVector b, TVector& x) {
    assert(n >= 1 && n <= kMaxUnknowns);
    for (int k = 1; k < n; ++k) {
        // Strictly greater: the uppermost row wins a tie and a zero never becomes a pivot.
        int p = 0;
        double largest = 0.0;
        for (int i = k; i <= n; ++i) {
            const double magnitude = std::fabs(a(i, k));
            if (arith::greater(magnitude, largest)) {
                largest = magnitude;
                p = i;
            }
        }
        if (p == 0) {
            return false;
        }
        if (p != k) {
            for (int j = 1; j <= n; ++j) {
                std::swap(a(k, j), a(p, j));
            }
            std::swap(b[k], b[p]);
        }

        for (int i = k + 1; i <= n; ++i) {
            const double m = arith::store(arith::divide(X(a(i, k)), X(a(k, k))));
            // Columns left of k hold +0.0 in both rows, and +0.0 - m * +0.0 is +0.0
            // for every finite m, so the update starts at column k.
            a(i, k) = 0.0;
            for (int j = k + 1; j <= n; ++j) {
                a(i, j) = arith::store(X(a(i, j)) - X(m) * a(k, j));
            }
            b[i] = arith::store(X(b[i]) - X(m) * b[k]);
        }
    }

    x[n] = arith::store(arith::divide(X(b[n]), X(a(n, n))));
    for (int i = n - 1; i >= 1; --i) {
        double s = 0.0;
        for (int j = i + 1; j <= n; ++j) {
            s = arith::store(X(a(i, j)) * x[j] + s);
        }
        // Every pivot above the last is non-zero, so this reciprocal cannot trap.
        x[i] = arith::store(arith::divide(X(1.0), X(a(i, i))) * (X(b[i]) - s));
    }
    return true;
}

}  // namespace solvers
