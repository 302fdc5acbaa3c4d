// Any bytes: exactly what a second, plain reading of the grammar gives: the same double,
// bit for bit, or the same one of the two errors, with the text quoted whole.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"

namespace {

enum class Outcome { Value, Invalid, Overflow };

struct Reading {
    Outcome outcome;
    double value;
};

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// The grammar read one character at a time, and the value rounded by the C library
// (glibc's strtod and strtold round correctly, in the "C" locale the target never
// leaves): to the double, and to the 80-bit format for the range.
Reading reference(std::string_view text, std::string_view separator) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string digits;
    std::int64_t wholeDigits = 0;
    while (i < n && digit(text[i])) {
        digits += text[i++];
        ++wholeDigits;
    }
    bool point = false;
    if (text.substr(i, separator.size()) == separator) {
        point = true;
        i += separator.size();
        while (i < n && digit(text[i])) {
            digits += text[i++];
        }
    }
    if (digits.empty() && !point) {
        return {Outcome::Invalid, 0};
    }
    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        while (i < n && digit(text[i])) {
            if (exponent >= 500) {
                return {Outcome::Invalid, 0};
            }
            exponent = exponent * 10 + (text[i++] - '0');
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i != n) {
        return {Outcome::Invalid, 0};
    }

    const std::string decimal =
        "0." + (digits.empty() ? "0" : digits) + "e" + std::to_string(wholeDigits + exponent);
    errno = 0;
    const long double extended = std::strtold(decimal.c_str(), nullptr);
    if (std::isinf(extended)) {
        return {Outcome::Invalid, 0};
    }
    const double value = std::strtod(decimal.c_str(), nullptr);
    if (std::isinf(value)) {
        return {Outcome::Overflow, 0};
    }
    return {Outcome::Value, negative ? -value : value};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    rtl::TFormatSettings settings;
    const rtl::TSeparator separators[] = {'.', ',', *rtl::TSeparator::FromText("\u066B")};
    settings.decimalSeparator = separators[data[0] % 3];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Reading expected = reference(text, settings.decimalSeparator.text());
    try {
        const double value = rtl::StrToFloat(text, settings);
        std::uint64_t got = 0;
        std::uint64_t want = 0;
        std::memcpy(&got, &value, sizeof got);
        std::memcpy(&want, &expected.value, sizeof want);
        if (expected.outcome != Outcome::Value || got != want) {
            std::abort();
        }
        // What was read shows as a number and reads back as the value it shows.
        const std::string shown = rtl::FloatToStr(value, settings);
        if (rtl::FloatToStr(rtl::StrToFloat(shown, settings), settings) != shown) {
            std::abort();
        }
    } catch (const rtl::EConvertError& e) {
        if (expected.outcome != Outcome::Invalid ||
            e.message() != "'" + text + "' is not a valid floating point value") {
            std::abort();
        }
    } catch (const rtl::EOverflow&) {
        if (expected.outcome != Outcome::Overflow) {
            std::abort();
        }
    }
    return 0;
}
