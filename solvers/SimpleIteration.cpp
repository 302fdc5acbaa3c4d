#include <cassert>
#include <cmath>

#include "solvers/Arithmetic.h"
#include "solvers/Solvers.h"

namespace solvers {

using arith::Extended;

bool SolveIteration(int n, TMatrix a, TVector b, TVector& x, double precision, int iterationCount) {
    assert(n >= 1 && n <= kMaxUnknowns);

    TVector previous;
    for (int i = 1; i <= n; ++i) {
        previous[i] = 0.0;
        x[i] = 0.0;
    }

    // Counted in 64 bits: a count below 1 is never met, and the limit ends such a run.
    for (long long pass = 1;; ++pass) {
        for (int i = 1; i <= n; ++i) {
            double s = 0.0;
            for (int j = 1; j <= n; ++j) {
                if (j != i) {
                    s = arith::store(Extended{a(i, j)} * previous[j] + s);
                }
            }
            x[i] = arith::store(arith::divide(Extended{b[i]} - s, a(i, i)));
        }

        bool converged = true;
        for (int i = 1; i <= n; ++i) {
            const Extended change = std::fabs(Extended{x[i]} - previous[i]);
            if (arith::greater(change, Extended{precision})) {
                converged = false;
            }
            previous[i] = x[i];
        }

        if (converged || pass == iterationCount) {
            return converged;
        }
        if (pass == kIterationLimit) {
            throw EIterationLimit();
        }
    }
}

}  // namespace solvers
