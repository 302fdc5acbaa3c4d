#pragma once

#include "platform/rtl/Exceptions.h"
#include "solvers/IterationStopped.h"
#include "solvers/LinearSystem.h"

namespace solvers {

// Common to the three methods: n is the number of unknowns, 1 to kMaxUnknowns, and only
// entries 1..n are used; a and b are copies, so the caller's system never changes.
// Expected failures of a method return false; floating-point errors throw the
// rtl::EMathError of the operation that caused them, an iteration that can never meet its
// precision throws an EIterationStopped (IterationStopped.h), and x is then not to be used.
// Every build computes the same bits, whichever arithmetic engine it was configured with.

// Gauss elimination with partial pivoting (uppermost row wins a tie), then back
// substitution. False, with x untouched, when a column 1..n-1 has only zeros on and
// below the diagonal. The last pivot is not tested: zero there divides by zero.
bool SolveGauss(int n, TMatrix a, TVector b, TVector& x);

// Seidel iteration from the start vector in x. False, with x untouched, when a row is
// not strictly diagonally dominant; otherwise sweeps until one sweep changes no unknown
// by as much as precision. EPrecisionUnreachable once a sweep repeats an earlier state
// (a precision of zero or less, or below what the rounding reaches); EIterationLimit after
// kIterationLimit sweeps that did neither.
bool SolveSeidel(int n, TMatrix a, TVector b, TVector& x, double precision);

// Simple iteration from the zero vector, whatever x holds on entry. True when a pass
// changes no unknown by more than precision; false when iterationCount passes have run
// without that. x holds the last pass either way, whatever the count up to 2^31 - 1: once
// the passes repeat an earlier state, only what the count leaves over in the cycle is run.
// A count below 1 is never reached: EPrecisionUnreachable once the passes repeat.
// EIterationLimit after kIterationLimit passes that neither converged, nor repeated, nor
// overflowed, whatever the count beyond that.
bool SolveIteration(int n, TMatrix a, TVector b, TVector& x, double precision, int iterationCount);

}  // namespace solvers
