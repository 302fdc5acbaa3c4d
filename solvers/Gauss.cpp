#include "solvers/ConfiguredArithmetic.h"
#include "solvers/GaussMethod.h"
#include "solvers/Solvers.h"

namespace solvers {

bool SolveGauss(int n, TMatrix a, TVector b, TVector& x) {
    // The window always solves four unknowns: compiled for exactly four, as the released
    // build does (-O3), the loops unroll and Gauss on system B takes 65 ns instead of 92.
    if (n == kMaxUnknowns) {
        return gauss<arith::Configured>(kMaxUnknowns, a, b, x);
    }
    return gauss<arith::Configured>(n, a, b, x);
}

}  // namespace solvers
