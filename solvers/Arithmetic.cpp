/*
 * Turns failed arithmetic checks into exceptions; each function throws on every path, so the
 * templates need no fallback after calling one.
 */
#include "solvers/Arithmetic.h"

namespace solvers::arith {

void raiseDivisionByZero(bool dividendIsZeroOrNaN) {
    if (dividendIsZeroOrNaN) {
        throw rtl::EInvalidOp();
    }
    throw rtl::EZeroDivide();
}

void raiseStoreError(bool isNaN) {
    if (isNaN) {
        throw rtl::EInvalidOp();
    }
    throw rtl::EOverflow();
}

void raiseUnordered() {
    throw rtl::EInvalidOp();
}

}  // namespace solvers::arith
