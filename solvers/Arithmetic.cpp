#include "solvers/Arithmetic.h"

namespace solvers::arith {

void raiseDivisionByZero(Extended dividend) {
    if (dividend == 0 || std::isnan(dividend)) {
        throw rtl::EInvalidOp();
    }
    throw rtl::EZeroDivide();
}

void raiseStoreError(Extended value) {
    if (std::isnan(value)) {
        throw rtl::EInvalidOp();
    }
    throw rtl::EOverflow();
}

}  // namespace solvers::arith
