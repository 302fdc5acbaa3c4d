#pragma once

#include <cassert>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/rtl/CharConv.h"
#include "solvers/Arithmetic.h"
#include "solvers/LinearSystem.h"

namespace solvers {

// Exchanges rows k and p of a over its n columns, one double at a time: GCC would move
// them 16 bytes at a time, and a 16-byte load of two doubles that the x87 unit has just
// stored one by one waits until they reach the cache (Gauss on system B, built as
// released: 95 ns so, 61 ns by doubles). The empty asm keeps the doubles apart.
inline void exchangeRows(TMatrix& a, int k, int p, int n) {
    for (int j = 1; j <= n; ++j) {
        std::swap(a(k, j), a(p, j));
        asm volatile("" : "+m"(a(k, j)), "+m"(a(p, j)));
    }
}

// The elimination and back substitution in a, b and x, checked as X checks.
template <arith::Engine X>
bool eliminate(int n, TMatrix& a, TVector& b, TVector& x) {
    for (int k = 1; k < n; ++k) {
        // Strictly greater: the uppermost row wins a tie and a zero never becomes a pivot.
        int p = 0;
        double largest = 0.0;
        for (int i = k; i <= n; ++i) {
            const double magnitude = std::fabs(a(i, k));
            if (arith::greater<X>(magnitude, largest)) {
                largest = magnitude;
                p = i;
            }
        }
        if (p == 0) {
            return false;
        }
        if (p != k) {
            exchangeRows(a, k, p, n);
            std::swap(b[k], b[p]);
        }

        for (int i = k + 1; i <= n; ++i) {
            const double m = arith::store(arith::divide(X(a(i, k)), X(a(k, k))));
            // Columns left of k hold +0.0 in both rows, and +0.0 - m * +0.0 is +0.0
            // for every finite m, so the update starts at column k.
            a(i, k) = 0.0;
            for (int j = k + 1; j <= n; ++j) {
                a(i, j) = arith::store(X(a(i, j)) - X(m) * a(k, j));
            }
            b[i] = arith::store(X(b[i]) - X(m) * b[k]);
        }
    }

    x[n] = arith::store(arith::divide(X(b[n]), X(a(n, n))));
    for (int i = n - 1; i >= 1; --i) {
        double s = 0.0;
        for (int j = i + 1; j <= n; ++j) {
            s = arith::store(X(a(i, j)) * x[j] + s);
        }
        // Every pivot above the last is non-zero, so this reciprocal cannot trap.
        x[i] = arith::store(arith::divide(X(1.0), X(a(i, i))) * (X(b[i]) - s));
    }
    return true;
}

// Whether an elimination that returned true, computed with no check, met none of the
// errors that the checked one throws, nor an input that is not finite. An error stores an
// infinity or a NaN, and a formula that reads one stores one too, but for a division by an
// infinity. Every value is read by a formula on the way to x[1]: a multiplier by its row's
// right-hand side, an entry below a pivot by its multiplier before it is set to zero, the
// other entries of a and b by the back substitution, and x[2] to x[n] by the sum of x[1].
// A NaN that the pivot search passes over is read by its multiplier too, or leaves no
// pivot and the result false. The divisors are the diagonal entries, so a value that is
// not finite shows in x[1] or on the diagonal. The bits are tested, as comparing the
// values would cost Gauss on system B 2 ns more.
inline bool metNoError(int n, const TMatrix& a, const TVector& x) {
    constexpr std::uint64_t kExponent = 0x7ff0'0000'0000'0000;
    bool finite = (rtl::BitCast<std::uint64_t>(x[1]) & kExponent) != kExponent;
    for (int i = 1; i <= n; ++i) {
        finite &= (rtl::BitCast<std::uint64_t>(a(i, i)) & kExponent) != kExponent;
    }
    return finite;
}

// The elimination with every check, on copies of a and b.
template <arith::Engine X>
bool checkedGauss(int n, TMatrix a, TVector b, TVector& x) {
    return eliminate<X>(n, a, b, x);
}

// SolveGauss on the engine X (Solvers.h). Where X defers its checks, the elimination is
// computed first without them, and again with them, from the caller's x, only when it
// returned false or its values show an error: the second ends exactly as the checked
// elimination does, and the caller's flags are given back after it.
template <arith::Engine X>
bool gauss(int n, const TMatrix& a, const TVector& b, TVector& x) {
    assert(n >= 1 && n <= kMaxUnknowns);
    if constexpr (arith::DefersChecks<X>) {
        struct {
            TMatrix a;
            TVector b;
        } trial{a, b};
        // Kept aside rather than computed into: that copy would follow the whole
        // elimination, this one runs beside it (Gauss on system B 1.5 ns faster).
        const TVector callerX = x;
        typename arith::Deferral<X>::CallerFlags callerFlags(trial);
        if (eliminate<typename arith::Deferral<X>::Unchecked>(n, trial.a, trial.b, x) &&
            metNoError(n, trial.a, x)) [[likely]] {
            callerFlags.kept();
            return true;
        }
        x = callerX;
        return checkedGauss<X>(n, a, b, x);
    }
    return checkedGauss<X>(n, a, b, x);
}

}  // namespace solvers
