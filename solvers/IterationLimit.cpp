/*
 * Builds the exception's message, taking the number from kIterationLimit so the two agree.
 */
#include <string>

#include "solvers/Solvers.h"

namespace solvers {

EIterationLimit::EIterationLimit()
    : rtl::Exception("Заданная точность не достигнута за " + std::to_string(kIterationLimit) +
                     " итераций") {}

}  // namespace solvers
