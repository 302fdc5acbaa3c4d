/*
 * Binds the Seidel template to the configured engine; a and b are copies, x is the caller's.
 */
#include "solvers/ConfiguredArithmetic.h"
#include "solvers/SeidelMethod.h"
#include "solvers/Solvers.h"

namespace solvers {

bool SolveSeidel(int n, TMatrix a, TVector b, TVector& x, double precision) {
    return seidel<arith::Configured>(n, a, b, x, precision);
}

}  // namespace solvers
