#pragma once

#include "platform/rtl/Exceptions.h"
#include "solvers/LinearSystem.h"

namespace solvers {

// Common to the three methods: n is the number of unknowns, 1 to kMaxUnknowns, and only
// entries 1..n are used; a and b are copies, so the caller's system never changes.
// Expected failures of a method return false; floating-point errors throw the
// rtl::EMathError of the operation that caused them, and x is then not to be used.

// Gauss elimination with partial pivoting (uppermost row wins a tie), then back
// substitution. False, with x untouched, when a column 1..n-1 has only zeros on and
// below the diagonal. The last pivot is not tested: zero there divides by zero.
bool SolveGauss(int n, TMatrix a, TVector b, TVector& x);

// Seidel iteration from the start vector in x. False, with x untouched, when a row is
// not strictly diagonally dominant; otherwise sweeps until one sweep changes no unknown
// by as much as precision.
bool SolveSeidel(int n, TMatrix a, TVector b, TVector& x, double precision);

// Simple iteration from the zero vector, whatever x holds on entry. True when a pass
// changes no unknown by more than precision; false when iterationCount passes have run
// without that. x holds the last pass either way.
bool SolveIteration(int n, TMatrix a, TVector b, TVector& x, double precision, int iterationCount);

// A solve that would never end (a precision the arithmetic cannot reach, an iteration
// count below 1) stops after this many sweeps or passes. Four unknowns take well under
// 0.1 s to get there.
inline constexpr int kIterationLimit = 500'000;

// Thrown when an iterative method reaches kIterationLimit without meeting its precision.
class EIterationLimit : public rtl::Exception {
public:
    EIterationLimit();
};

}  // namespace solvers
