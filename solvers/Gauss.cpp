#include "solvers/ConfiguredArithmetic.h"
#include "solvers/GaussMethod.h"
#include "solvers/Solvers.h"

namespace solvers {

bool SolveGauss(int n, TMatrix a, TVector b, TVector& x) {
    return gauss<arith::Configured>(n, a, b, x);
}

}  // namespace solvers
