#pragma once

// The engine this build computes with, chosen when the project is configured: the x87
// unit where long double is its format, the software engine elsewhere or when
// TETROLIN_SOFTWARE_ARITHMETIC is set.

#if TETROLIN_SOFTWARE_ARITHMETIC
#include "solvers/SoftwareArithmetic.h"
#else
#include "solvers/HardwareArithmetic.h"
#endif

namespace solvers::arith {

#if TETROLIN_SOFTWARE_ARITHMETIC
using Configured = SoftwareExtended;
#else
using Configured = HardwareExtended;
#endif

}  // namespace solvers::arith
