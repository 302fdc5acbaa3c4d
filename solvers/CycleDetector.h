#pragma once

#include <cstring>

#include "solvers/LinearSystem.h"

namespace solvers {

// Brent's method on the exact bits of an iteration's state. A sweep or pass computes the
// next state from the current one alone, so once a state repeats, every later one repeats
// the same cycle. It keeps one earlier state, replaced whenever the number of steps since
// it reaches the next power of two; a cycle of length L that starts after step M is found
// within about 2 max(M, L) + L steps, at the cost of one comparison of four doubles a step.
class CycleDetector {
public:
    explicit CycleDetector(const TVector& start) : saved_(start) {}

    // Called with the state after each step; returns the length of the cycle once the state
    // repeats one seen before, and 0 until then.
    long long step(const TVector& state) {
        ++sinceSaved_;
        // Bits, not values: -0.0 and +0.0 may lead on differently.
        if (std::memcmp(&state, &saved_, sizeof state) == 0) {
            return sinceSaved_;
        }
        if (sinceSaved_ == window_) {
            saved_ = state;
            window_ *= 2;
            sinceSaved_ = 0;
        }
        return 0;
    }

private:
    TVector saved_;
    long long window_ = 1;
    long long sinceSaved_ = 0;
};

}  // namespace solvers
