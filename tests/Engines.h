#pragma once

// Every arithmetic engine this compiler can build, as a list of types for typed tests.

#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#if TETROLIN_HARDWARE_ENGINE
#include "solvers/HardwareArithmetic.h"
#endif
#if TETROLIN_SOFTWARE_ENGINE
#include "solvers/SoftwareArithmetic.h"
#endif

namespace solvers::arith {

using Engines = testing::Types<
#if TETROLIN_HARDWARE_ENGINE
    HardwareExtended
#endif
#if TETROLIN_HARDWARE_ENGINE && TETROLIN_SOFTWARE_ENGINE
    ,
#endif
#if TETROLIN_SOFTWARE_ENGINE
    SoftwareExtended
#endif
    >;

// Names the typed tests Suite/Hardware and Suite/Software.
struct EngineNames {
    template <class X>
    static std::string GetName(int) {
#if TETROLIN_HARDWARE_ENGINE
        if (std::is_same_v<X, HardwareExtended>) {
            return "Hardware";
        }
#endif
        return "Software";
    }
};

}  // namespace solvers::arith
