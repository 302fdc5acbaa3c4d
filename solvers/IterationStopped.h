#pragma once

#include <exception>

namespace solvers {

// A sweep or pass limit for iterations that neither meet their precision, nor repeat a
// state, nor leave the double range: far beyond what the built-in systems ever need (system
// A repeats within 32, system B overflows in its 283rd pass), yet short enough that no
// solve takes 0.1 s on the software engine either (the benchmark times the longest).
inline constexpr long long kIterationLimit = 10'000;

// Why an iterative method ended without a result. They report facts; the window words them.
class EIterationStopped : public std::exception {
public:
    // How many sweeps or passes had run.
    long long passes() const { return passes_; }

protected:
    explicit EIterationStopped(long long passes) : passes_(passes) {}

private:
    long long passes_;
};

// The iteration has come back to an earlier state without meeting its precision, so it
// never will: the same cycle of cycleLength states repeats for ever.
class EPrecisionUnreachable : public EIterationStopped {
public:
    EPrecisionUnreachable(long long passes, long long cycleLength)
        : EIterationStopped(passes), cycleLength_(cycleLength) {}
    long long cycleLength() const { return cycleLength_; }
    const char* what() const noexcept override;

private:
    long long cycleLength_;
};

// The iteration has run kIterationLimit sweeps or passes without meeting its precision,
// without repeating a state and without leaving the double range.
class EIterationLimit : public EIterationStopped {
public:
    EIterationLimit();
    const char* what() const noexcept override;
};

}  // namespace solvers
