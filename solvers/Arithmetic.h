#pragma once

// The arithmetic of the solvers: every intermediate of one formula is carried with a
// 64-bit significand (the x87 extended format) and rounded to double once, when stored.
// The solvers are written once against the engine interface below; HardwareArithmetic.h
// and SoftwareArithmetic.h are its two engines, and ConfiguredArithmetic.h names the one
// this build uses.
//
// Floating-point errors are found by checking each division and each stored value, not by
// hardware traps, or from sticky flags after a whole step (CheckedSteps below): with finite
// double operands no formula here leaves the extended range, so a NaN can only come from
// 0/0, an infinity only from x/0, and a finite extended value that becomes infinite as a
// double is an overflow.

#include <cmath>
#include <concepts>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/rtl/Exceptions.h"

namespace solvers::arith {

// An engine is a value type X of extended intermediates:
// - X(double) is exact, and a double operand of + - * / is converted so;
// - each of + - * / rounds the exact result to nearest (ties to even) with 64 bits;
// - abs(x) and the raw comparisons < and == are exact, and false when a NaN is involved;
// - isNaN(x) and toDouble(x), which rounds to the nearest double, subnormals included,
//   and gives an infinity beyond the double range.
template <class X>
concept Engine = requires(const X& x, double d) {
    {X(d)};
    { x + x } -> std::same_as<X>;
    { x - x } -> std::same_as<X>;
    { x* x } -> std::same_as<X>;
    { x / x } -> std::same_as<X>;
    { abs(x) } -> std::same_as<X>;
    { x < x } -> std::same_as<bool>;
    { x == x } -> std::same_as<bool>;
    { isNaN(x) } -> std::same_as<bool>;
    { toDouble(x) } -> std::same_as<double>;
};

// Whether store, divide and the ordered comparisons check each operation: false only for
// the unchecked twin of an engine that defers its checks (CheckedSteps below).
template <class X>
inline constexpr bool kChecks = true;

[[noreturn]] void raiseDivisionByZero(bool dividendIsZeroOrNaN);
[[noreturn]] void raiseStoreError(bool isNaN);
[[noreturn]] void raiseUnordered();

// Rounds an extended result to the stored double; throws EOverflow when it leaves the
// double range (EInvalidOp for a NaN that non-finite inputs may have produced). Rounding
// to nearest makes every value from half an ulp above the largest double, 2^1024 - 2^970,
// infinite: that is where the store overflows, as the x87 unit's store does.
template <Engine X>
double store(const X& value) {
    const double stored = toDouble(value);
    if (kChecks<X> && !std::islessequal(std::fabs(stored), std::numeric_limits<double>::max()))
        [[unlikely]] {
        raiseStoreError(isNaN(value));
    }
    return stored;
}

// Division; throws EZeroDivide, or EInvalidOp for 0/0.
template <Engine X>
X divide(const X& dividend, const X& divisor) {
    if (kChecks<X> && divisor == X(0.0)) [[unlikely]] {
        raiseDivisionByZero(dividend == X(0.0) || isNaN(dividend));
    }
    return dividend / divisor;
}

// Ordered comparisons: a NaN operand is an invalid operation.
template <Engine X>
bool greater(const X& a, const X& b) {
    if (kChecks<X> && (isNaN(a) || isNaN(b))) [[unlikely]] {
        raiseUnordered();
    }
    return b < a;
}

template <Engine X>
bool greaterOrEqual(const X& a, const X& b) {
    if (kChecks<X> && (isNaN(a) || isNaN(b))) [[unlikely]] {
        raiseUnordered();
    }
    return !(a < b);
}

// The same for stored doubles, checked as the engine X checks: greater<X>(a, b).
template <Engine X>
bool greater(double a, double b) {
    if (kChecks<X> && std::isunordered(a, b)) [[unlikely]] {
        raiseUnordered();
    }
    return std::isgreater(a, b);
}

template <Engine X>
bool greaterOrEqual(double a, double b) {
    if (kChecks<X> && std::isunordered(a, b)) [[unlikely]] {
        raiseUnordered();
    }
    return std::isgreaterequal(a, b);
}

// Deferred checks. Where the unit keeps sticky flags of the three errors (invalid
// operation, division by zero, overflow), a step of a solve can be computed with no check
// at all and the flags tested once after it: with finite inputs no formula here leaves the
// extended range, so an error of the step raises a flag and a NaN or an infinity it makes
// can only follow such an error. Only when a flag is set, or an input is not finite, is
// the step computed again, from where it started, with every check, which throws the error
// that came first.
//
// An engine X that can do so specialises Deferral<X> with
// - Unchecked: a twin engine of the same arithmetic, with kChecks<Unchecked> false;
// - finite(values): whether every double in an array of them, or of arrays of them, is finite;
// - CallerFlags: saves the unit's error flags as the caller left them, tells with clear()
//   whether they are all clear, so that the step's errors would show, and gives them back
//   as they were when destroyed, unless seen(true) said that no step raised one;
// - begin(state, step): a barrier before which nothing the step computes from its states
//   or from what it captured can be done;
// - errorFlagged(state, result): whether an error has been flagged since CallerFlags were
//   saved, read once every value the step wrote to state or result is there.
template <class X>
struct Deferral {};

template <class X>
concept DefersChecks = requires {
    typename Deferral<X>::Unchecked;
};

// The steps of one solve on the engine X. A step is step(engine, state...), where engine is
// std::type_identity<E> of the engine E to compute with, and the states are everything
// the step reads that changes and everything it writes; it returns its result. A const
// state is an input that the step may change in a copy of its own. Where X defers its
// checks, the step is computed on copies of the states, which are kept when no error was
// flagged; otherwise, and on other engines, it is computed on the states themselves.
// Deferring needs inputs that are all finite: the arrays of doubles (or of arrays of
// doubles) that the steps compute from, which checkedSteps<X>(inputs...) below names.
template <Engine X, class... Inputs>
class CheckedSteps {
public:
    explicit CheckedSteps(const Inputs&... inputs) : inputs_(inputs...) {
        if constexpr (DefersChecks<X>) {
            defer_ = callerFlags_.clear();
        }
    }

    template <class Step, class... State>
    auto operator()(const Step& step, State&... state) {
        if constexpr (DefersChecks<X>) {
            if (defer_) [[likely]] {
                std::tuple<std::remove_const_t<State>...> trial{state...};
                Step fenced = step;
                Deferral<X>::begin(trial, fenced);
                const auto result = std::apply(
                    [&](auto&... s) {
                        return fenced(std::type_identity<typename Deferral<X>::Unchecked>{}, s...);
                    },
                    trial);
                // The inputs are tested after the step, not before: the test then runs
                // beside the step's x87 latency chain instead of in front of it (Gauss on
                // system B, dev preset: 105 ns before, 98 after, 78 with no check at all).
                // A step on non-finite inputs ends, as it reads them only to compute.
                const bool finite = std::apply(
                    [](const Inputs&... inputs) { return (Deferral<X>::finite(inputs) && ...); },
                    inputs_);
                if (!Deferral<X>::errorFlagged(trial, result) && finite) [[likely]] {
                    callerFlags_.seen(true);
                    keep(std::index_sequence_for<State...>{}, trial, state...);
                    return result;
                }
            }
            callerFlags_.seen(false);
        }
        std::tuple<Working<State>...> working{state...};
        return std::apply([&](auto&... s) { return step(std::type_identity<X>{}, s...); }, working);
    }

private:
    template <class E>
    struct CallerFlagsOf {
        struct type {};
    };
    template <DefersChecks E>
    struct CallerFlagsOf<E> {
        using type = typename Deferral<E>::CallerFlags;
    };

    // What the checked step works on: a copy of an input, the state itself otherwise.
    template <class S>
    using Working = std::conditional_t<std::is_const_v<S>, std::remove_const_t<S>, S&>;

    // Takes what the step computed into the states, but for the inputs.
    template <std::size_t... I, class Trial, class... State>
    static void keep(std::index_sequence<I...>, const Trial& trial, State&... state) {
        (keepOne(state, std::get<I>(trial)), ...);
    }

    template <class S, class T>
    static void keepOne(S& kept, const T& computed) {
        if constexpr (!std::is_const_v<S>) {
            kept = computed;
        }
    }

    [[no_unique_address]] typename CallerFlagsOf<X>::type callerFlags_;
    std::tuple<const Inputs&...> inputs_;
    bool defer_ = false;
};

template <Engine X, class... Inputs>
CheckedSteps<X, Inputs...> checkedSteps(const Inputs&... inputs) {
    return CheckedSteps<X, Inputs...>(inputs...);
}

}  // namespace solvers::arith
