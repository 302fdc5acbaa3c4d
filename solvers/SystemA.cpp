/*
 * Supplies one fixed system of four equations as a shared read-only object, built the first time
 * it is asked for.
 */
#include "solvers/BuiltInSystems.h"

namespace solvers {

// Strictly diagonally dominant by rows; the exact solution is 5.2, -4.2, 3, -1.8.
const BuiltInSystem& systemA() {
    // The captions repeat the coefficients and right sides in text, with decimal commas, so a
    // changed number has to be changed in both places.
    static const BuiltInSystem system{
        .coefficients = {{{
            {4.1, 0.1, 0.2, 0.2},
            {0.3, 5.3, 0.9, -0.1},
            {0.2, 0.3, 3.2, 0.2},
            {0.1, 0.1, 0.2, -9.1},
        }}},
        .rightSides = {{21.14, -17.82, 9.02, 17.08}},
        .captions =
            {
                "4,100*x1 + 0,100*x2 + 0,200*x3 + 0,200*x4 = 21,140",
                "0,300*x1 + 5,300*x2 + 0,900*x3 - 0,100*x4 = -17,820",
                "0,200*x1 + 0,300*x2 + 3,200*x3 + 0,200*x4 = 9,020",
                "0,100*x1 + 0,100*x2 + 0,200*x3 - 9,100*x4 = 17,080",
            },
    };
    return system;
}

}  // namespace solvers
