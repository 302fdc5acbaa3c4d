#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#if __has_include(<version>)
#include <version>
#endif
#ifdef __cpp_lib_bit_cast
#include <bit>
#endif

// The conversions between doubles and text that the number texts rest on: the C++
// library's own where it has them, otherwise Debian's fast_float (reading) and fmt (the
// digits). No digit is computed here.
namespace rtl {

// std::bit_cast, or the compiler's own where the library has none.
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
#ifdef __cpp_lib_bit_cast
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// The shortest digits that read back as the finite `value`, written at `first` as the
// library chooses: in fixed or scientific notation ("123.25", "1e+22", "5e-324"), with a
// "-" for a negative value. `last - first` is at least 32. Returns the end.
char* ShortestChars(char* first, char* last, double value);

// The finite `value` in scientific notation, "d.ddde+dd" (a point only where `precision`
// is above 0), with `precision` digits after the point, rounded to nearest from its
// exact binary value; `last - first` is at least `precision` + 32. Returns the end.
char* ScientificChars(char* first, char* last, double value, int precision);

// The nearest double to the decimal `text`: digits with at most one "." and at least one
// digit, then optionally "e" or "E", an optional sign and digits; no sign in front.
// Nothing where a nonzero value lies beyond the doubles' range, above the largest or
// below half the smallest denormal.
std::optional<double> ReadDecimal(std::string_view text);

}  // namespace rtl
