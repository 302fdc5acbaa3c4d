/*
 * Supplies fixed texts as string literals, so the returned pointers stay valid beyond the
 * exception's life.
 */
#include "solvers/IterationStopped.h"

namespace solvers {

const char* EPrecisionUnreachable::what() const noexcept {
    return "the iteration repeats a state without meeting its precision";
}

// Needs no argument: the solvers throw it only when the count equals the limit.
EIterationLimit::EIterationLimit() : EIterationStopped(kIterationLimit) {}

const char* EIterationLimit::what() const noexcept {
    return "the iteration reached its limit without meeting its precision";
}

}  // namespace solvers
