// Times the three methods on the built-in systems, and Eigen's partial-pivoting LU on
// system B as the yardstick for Gauss elimination.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>

#include "solvers/BuiltInSystems.h"
#include "solvers/Solvers.h"

namespace {

using solvers::TVector;

void BM_SolveGauss_SystemB(benchmark::State& state) {
    const solvers::BuiltInSystem& s = solvers::systemB();
    TVector x;
    for (auto _ : state) {
        benchmark::DoNotOptimize(solvers::SolveGauss(4, s.coefficients, s.rightSides, x));
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_SolveGauss_SystemB);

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

void BM_SolveSeidel_SystemA_1e6(benchmark::State& state) {
    const solvers::BuiltInSystem& s = solvers::systemA();
    for (auto _ : state) {
        TVector x;
        benchmark::DoNotOptimize(solvers::SolveSeidel(4, s.coefficients, s.rightSides, x, 1e-6));
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_SolveSeidel_SystemA_1e6);

void BM_SolveIteration_SystemA_1e6(benchmark::State& state) {
    const solvers::BuiltInSystem& s = solvers::systemA();
    TVector x;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            solvers::SolveIteration(4, s.coefficients, s.rightSides, x, 1e-6, 1000));
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_SolveIteration_SystemA_1e6);

// The longest solves a user can start: each runs to the iteration limit.
void BM_IterationLimit(benchmark::State& state) {
    const solvers::BuiltInSystem& s = solvers::systemA();
    const bool seidel = state.range(0) == 0;
    for (auto _ : state) {
        TVector x;
        try {
            if (seidel) {
                solvers::SolveSeidel(4, s.coefficients, s.rightSides, x, 0.0);
            } else {
                solvers::SolveIteration(4, s.coefficients, s.rightSides, x, -1.0, 0);
            }
        } catch (const solvers::EIterationLimit&) {
        }
        benchmark::DoNotOptimize(x);
    }
    state.SetLabel(seidel ? "Seidel, precision 0" : "simple iteration, count 0");
}
BENCHMARK(BM_IterationLimit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
