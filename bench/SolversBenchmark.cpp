// Times the three methods on the built-in systems on each arithmetic engine, and SolveGauss
// as the window calls it, beside yardsticks of Gauss elimination on system B: the same
// elimination in bare long double with no check, on MPFR (the tests' oracle, each value
// allocated and converted by MPFR's own calls), and Eigen's partial-pivoting LU in double;
// then the longest solves: those that end by finding a cycle, and those that run to the
// limit.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>

#include <cmath>
#include <utility>

#include "solvers/BuiltInSystems.h"
#include "solvers/GaussMethod.h"
#include "solvers/SeidelMethod.h"
#include "solvers/SimpleIterationMethod.h"
#include "solvers/SoftwareArithmetic.h"
#include "solvers/Solvers.h"
#if TETROLIN_HARDWARE_ENGINE
#include "solvers/HardwareArithmetic.h"
#endif
#if TETROLIN_MPFR
#include "tests/MpfrExtended.h"
#endif

namespace {

using solvers::TMatrix;
using solvers::TVector;

template <class X>
void BM_Gauss_SystemB(benchmark::State& state) {
    const solvers::BuiltInSystem& s = solvers::systemB();
    TVector x;
    for (auto _ : state) {
        benchmark::DoNotOptimize(solvers::gauss<X>(4, s.coefficients, s.rightSides, x));
        benchmark::DoNotOptimize(x);
    }
}

// SolveGauss as the window calls it: out of line, with n known only when it runs.
void BM_SolveGauss_SystemB(benchmark::State& state) {
    const solvers::BuiltInSystem& s = solvers::systemB();
    int n = 4;
    TVector x;
    for (auto _ : state) {
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(solvers::SolveGauss(n, s.coefficients, s.rightSides, x));
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_SolveGauss_SystemB);

#if TETROLIN_HARDWARE_ENGINE
// Gauss elimination as GaussMethod.h computes it, in long double with no check of any
// kind: the floor of the hardware engine.
bool bareGauss(int n, TMatrix a, TVector b, TVector& x) {
    for (int k = 1; k < n; ++k) {
        int p = 0;
        double largest = 0.0;
        for (int i = k; i <= n; ++i) {
            if (std::fabs(a(i, k)) > largest) {
                largest = std::fabs(a(i, k));
                p = i;
            }
        }
        if (p == 0) {
            return false;
        }
        if (p != k) {
            for (int j = 1; j <= n; ++j) {
                std::swap(a(k, j), a(p, j));
            }
            std::swap(b[k], b[p]);
        }
        for (int i = k + 1; i <= n; ++i) {
            const double m = static_cast<double>(static_cast<long double>(a(i, k)) / a(k, k));
            a(i, k) = 0.0;
            for (int j = k + 1; j <= n; ++j) {
                a(i, j) = static_cast<double>(a(i, j) - static_cast<long double>(m) * a(k, j));
            }
            b[i] = static_cast<double>(b[i] - static_cast<long double>(m) * b[k]);
        }
    }
    x[n] = static_cast<double>(static_cast<long double>(b[n]) / a(n, n));
    for (int i = n - 1; i >= 1; --i) {
        double s = 0.0;
        for (int j = i + 1; j <= n; ++j) {
            s = static_cast<double>(static_cast<long double>(a(i, j)) * x[j] + s);
        }
        x[i] = static_cast<double>(1.0L / a(i, i) * (static_cast<long double>(b[i]) - s));
    }
    return true;
}

void BM_BareLongDoubleGauss_SystemB(benchmark::State& state) {
    const solvers::BuiltInSystem& s = solvers::systemB();
    TVector x;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bareGauss(4, s.coefficients, s.rightSides, x));
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_BareLongDoubleGauss_SystemB);
#endif

#if TETROLIN_MPFR
BENCHMARK(BM_Gauss_SystemB<solvers::arith::MpfrExtended>);
#endif

void BM_EigenPartialPivLU_SystemB(benchmark::State& state) {
    const solvers::BuiltInSystem& s = solvers::systemB();
    Eigen::Matrix4d a;
    Eigen::Vector4d b;
    for (int i = 0; i < 4; ++i) {
        b(i) = s.rightSides.values[i];
        for (int j = 0; j < 4; ++j) {
            a(i, j) = s.coefficients.values[i][j];
        }
    }
    Eigen::Vector4d x;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        x = a.partialPivLu().solve(b);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_EigenPartialPivLU_SystemB);

// One solve by Seidel (a count below 0 stands for it) or simple iteration, whatever it
// ends in.
template <class X>
void solveOnce(const TMatrix& a, const TVector& b, double precision, long long count) {
    TVector x;
    try {
        if (count < 0) {
            benchmark::DoNotOptimize(solvers::seidel<X>(4, a, b, x, precision));
        } else {
            benchmark::DoNotOptimize(
                solvers::simpleIteration<X>(4, a, b, x, precision, static_cast<int>(count)));
        }
    } catch (const solvers::EIterationStopped&) {
    } catch (const rtl::EMathError&) {
    }
    benchmark::DoNotOptimize(x);
}

// Diagonal 1, off-diagonal entries -c/3 with c = 1 - 2^-30: strictly dominant, and both
// iterations contract by about c a step, so from zero they take some 10^10 steps to settle.
// Until the limit they neither meet a precision of 0, nor repeat, nor overflow.
TMatrix slowestSystem() {
    const double off = -(1 - 0x1p-30) / 3;
    TMatrix a;
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j) {
            a(i, j) = i == j ? 1.0 : off;
        }
    }
    return a;
}

enum class System { A, B, Slowest };

struct Solve {
    const char* label;
    System system;
    double precision;
    long long count;  // -1: Seidel
};

const Solve kSolves[] = {
    {"A Seidel 1e-6", System::A, 1e-6, -1},
    {"A simple iteration 1e-6, count 1000", System::A, 1e-6, 1000},
    {"A Seidel precision 0: cycle", System::A, 0.0, -1},
    {"A simple iteration -1, count 2147483647: cycle", System::A, -1.0, 2147483647},
    {"A simple iteration -1, count 0: cycle", System::A, -1.0, 0},
    {"B simple iteration 0.5, count 1000: overflow", System::B, 0.5, 1000},
    {"slowest Seidel precision 0: limit", System::Slowest, 0.0, -1},
    {"slowest simple iteration 0, count 0: limit", System::Slowest, 0.0, 0},
};

template <class X>
void BM_Solve(benchmark::State& state) {
    const Solve& solve = kSolves[state.range(0)];
    TMatrix a = slowestSystem();
    TVector b{{1, 1, 1, 1}};
    if (solve.system != System::Slowest) {
        const solvers::BuiltInSystem& s =
            solve.system == System::A ? solvers::systemA() : solvers::systemB();
        a = s.coefficients;
        b = s.rightSides;
    }
    for (auto _ : state) {
        solveOnce<X>(a, b, solve.precision, solve.count);
    }
    state.SetLabel(solve.label);
}

void solves(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < static_cast<int>(std::size(kSolves)); ++i) {
        b->Arg(i);
    }
    b->Unit(benchmark::kMicrosecond);
}

#if TETROLIN_HARDWARE_ENGINE
using solvers::arith::HardwareExtended;
BENCHMARK(BM_Gauss_SystemB<HardwareExtended>);
BENCHMARK(BM_Solve<HardwareExtended>)->Apply(solves);
#endif
using solvers::arith::SoftwareExtended;
BENCHMARK(BM_Gauss_SystemB<SoftwareExtended>);
BENCHMARK(BM_Solve<SoftwareExtended>)->Apply(solves);

}  // namespace
