/*
 * Runs simple iteration on the configured engine; a and b are copies, and x is reset to zero
 * before the first pass.
 */
#include "solvers/ConfiguredArithmetic.h"
#include "solvers/SimpleIterationMethod.h"
#include "solvers/Solvers.h"

namespace solvers {

bool SolveIteration(int n, TMatrix a, TVector b, TVector& x, double precision, int iterationCount) {
    return simpleIteration<arith::Configured>(n, a, b, x, precision, iterationCount);
}

}  // namespace solvers
