#pragma once

#include <array>

namespace solvers {

// The largest system the solvers handle; every routine works for n from 1 to this.
inline constexpr int kMaxUnknowns = 4;

// Indices run from 1 to 4, as in the mathematics; index i is stored at i - 1.
struct TVector {
    std::array<double, kMaxUnknowns> values{};

    double& operator[](int i) { return values[i - 1]; }
    double operator[](int i) const { return values[i - 1]; }
    friend bool operator==(const TVector&, const TVector&) = default;
};

// Row i holds the coefficients of equation i, column j those of unknown xj.
struct TMatrix {
    std::array<std::array<double, kMaxUnknowns>, kMaxUnknowns> values{};

    double& operator()(int i, int j) { return values[i - 1][j - 1]; }
    double operator()(int i, int j) const { return values[i - 1][j - 1]; }
    friend bool operator==(const TMatrix&, const TMatrix&) = default;
};

}  // namespace solvers
