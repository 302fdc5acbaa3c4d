// Any bytes: exactly what a second, plain reading of the grammar gives: the same integer,
// or the conversion error with the text quoted whole.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"

namespace {

// The grammar read one character at a time: a decimal number in range, or at most eight
// significant hexadecimal digits taken as a 32-bit pattern.
std::optional<int> reference(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string_view rest = text.substr(i);
    int base = 10;
    for (const std::string_view prefix : {"$", "x", "X", "0x", "0X"}) {
        if (rest.starts_with(prefix) && base == 10) {
            base = 16;
            rest.remove_prefix(prefix.size());
        }
    }
    if (rest.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    int significant = 0;
    for (const char c : rest) {
        const std::string_view all = "0123456789abcdef";
        const std::size_t v = all.find(c >= 'A' && c <= 'F' ? static_cast<char>(c + 32) : c);
        if (v == std::string_view::npos || v >= static_cast<std::size_t>(base)) {
            return std::nullopt;
        }
        if (value != 0 || v != 0) {
            ++significant;
        }
        if ((base == 16 && significant > 8) || (base == 10 && significant > 10)) {
            return std::nullopt;
        }
        value = value * static_cast<std::uint64_t>(base) + v;
    }
    if (base == 16) {
        const auto pattern = static_cast<std::uint32_t>(value);
        return static_cast<int>(negative ? 0u - pattern : pattern);
    }
    if (value > (negative ? 2147483648u : 2147483647u)) {
        return std::nullopt;
    }
    return static_cast<int>(negative ? -static_cast<std::int64_t>(value)
                                     : static_cast<std::int64_t>(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<int> expected = reference(text);
    try {
        const int value = rtl::StrToInt(text);
        if (expected != value) {
            std::abort();
        }
    } catch (const rtl::EConvertError& e) {
        if (expected || e.message() != "'" + text + "' is not a valid integer value") {
            std::abort();
        }
    }
    return 0;
}
