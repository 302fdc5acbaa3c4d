#pragma once

#include <array>
#include <string_view>

#include "solvers/LinearSystem.h"

namespace solvers {

// A system fixed into a program: its numbers and the texts that show its equations.
struct BuiltInSystem {
    TMatrix coefficients;
    TVector rightSides;
    std::array<std::string_view, kMaxUnknowns> captions;
};

// Each lives in its own object file, so a program carries only the one it names.
const BuiltInSystem& systemA();
const BuiltInSystem& systemB();

}  // namespace solvers
