#include "solvers/BuiltInSystems.h"

namespace solvers {

// The first diagonal coefficient is tiny against its row: the Seidel test refuses the
// system, simple iteration diverges, Gauss elimination has to exchange rows.
const BuiltInSystem& systemB() {
    static const BuiltInSystem system{
        .coefficients = {{{
            {-0.009, -4.998, -4.911, -4.483},
            {-2.695, 4.177, -0.683, -1.693},
            {5.989, 1.173, 8.14, 3.279},
            {1.417, 3.988, 6.177, -3.831},
        }}},
        .rightSides = {{7.611, 8.652, 3.413, 2.613}},
        .captions =
            {
                "-0,009*x1 - 4,998*x2 - 4,911*x3 - 4,483*x4 = 7,611",
                "-2,695*x1 + 4,177*x2 - 0,683*x3 - 1,693*x4 = 8,652",
                "5,989*x1 + 1,173*x2 + 8,140*x3 + 3,279*x4 = 3,413",
                "1,417*x1 + 3,988*x2 + 6,177*x3 - 3,831*x4 = 2,613",
            },
    };
    return system;
}

}  // namespace solvers
