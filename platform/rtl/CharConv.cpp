#include "platform/rtl/CharConv.h"

#include <cmath>

#if TETROLIN_STD_CHARCONV
#include <charconv>
#else
#define FMT_HEADER_ONLY
// No text here is written by a locale: without this, fmt's locale support links all of
// std::locale's facets in, most of a WebAssembly program.
#define FMT_STATIC_THOUSANDS_SEPARATOR ','
#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>
#endif

namespace rtl {

#if TETROLIN_STD_CHARCONV

char* ShortestChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value).ptr;
}

char* ScientificChars(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
}

std::optional<double> ReadDecimal(std::string_view text) {
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{}) {
        return std::nullopt;  // out of range: the only error a well-formed text gives
    }
    return value;
}

#else

char* ShortestChars(char* first, char* last, double value) {
    return fmt::format_to_n(first, static_cast<std::size_t>(last - first), FMT_COMPILE("{}"), value)
        .out;
}

char* ScientificChars(char* first, char* last, double value, int precision) {
    return fmt::format_to_n(first, static_cast<std::size_t>(last - first), FMT_COMPILE("{:.{}e}"),
                            value, precision)
        .out;
}

std::optional<double> ReadDecimal(std::string_view text) {
    double value = 0;
    fast_float::from_chars(text.data(), text.data() + text.size(), value);
    // fast_float gives an infinity above the range and zero below it, without an error.
    const std::string_view digits = text.substr(0, text.find_first_of("eE"));
    const bool nonzero = digits.find_first_of("123456789") != std::string_view::npos;
    if (std::isinf(value) || (value == 0 && nonzero)) {
        return std::nullopt;
    }
    return value;
}

#endif

}  // namespace rtl
