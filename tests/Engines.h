#pragma once

// Every arithmetic engine this build can compute with, as a list of types for typed tests:
// the x87 unit where long double is its format, the software engine everywhere, and MPFR,
// the oracle, where it is installed.

#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "solvers/SoftwareArithmetic.h"
#if TETROLIN_HARDWARE_ENGINE
#include "solvers/HardwareArithmetic.h"
#endif
#if TETROLIN_MPFR
#include "tests/MpfrExtended.h"
#endif

namespace solvers::arith {

using Engines = testing::Types<
#if TETROLIN_HARDWARE_ENGINE
    HardwareExtended,
#endif
#if TETROLIN_MPFR
    MpfrExtended,
#endif
    SoftwareExtended>;

// Names the typed tests Suite/Hardware, Suite/Software and Suite/Mpfr.
struct EngineNames {
    template <class X>
    static std::string GetName(int) {
#if TETROLIN_HARDWARE_ENGINE
        if (std::is_same_v<X, HardwareExtended>) {
            return "Hardware";
        }
#endif
#if TETROLIN_MPFR
        if (std::is_same_v<X, MpfrExtended>) {
            return "Mpfr";
        }
#endif
        return "Software";
    }
};

}  // namespace solvers::arith
