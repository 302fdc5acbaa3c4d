#include "platform/rtl/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/rtl/Exceptions.h"

namespace rtl {

namespace {

constexpr int kSignificantDigits = 7;

// Enough digits to write any double exactly (its longest expansion has 767).
constexpr int kExactDigits = 780;

struct Decimal {
    std::array<char, kSignificantDigits> digits;  // d1..d7, d1 != '0'
    int count;                                    // digits left after dropping trailing zeros
    int exponent;                                 // the value is 0.d1d2... x 10^exponent
};

// Writes `magnitude` in scientific notation, the digits without the point into
// `digits`; returns how many, and sets `exponent10` (value = d.ddd x 10^exponent10).
template <std::size_t N>
std::size_t scientificDigits(double magnitude, int precision, std::array<char, N>& digits,
                             int& exponent10) {
    std::array<char, N + 16> buf;
    const auto result = precision < 0
                            ? std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                            std::chars_format::scientific)
                            : std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                            std::chars_format::scientific, precision);
    const char* e = std::find(buf.data(), result.ptr, 'e');
    std::size_t count = 0;
    for (const char* p = buf.data(); p != e; ++p) {
        if (*p != '.') {
            digits[count++] = *p;
        }
    }
    const char* p = e + 1;
    if (*p == '+') {
        ++p;
    }
    std::from_chars(p, result.ptr, exponent10);
    return count;
}

// The shortest digits that read back as the double decide the rounding to 7 digits,
// except where they lie within 1E-04 of a unit of the 7th digit from the half: the
// exact value of a normal double is within 1.2E-09 of that unit from them, so only
// there can it lie on the other side. There, and for denormals, whose few bits leave
// the shortest digits far from the exact value, the exact digits are written out.
Decimal roundToSevenDigits(double magnitude) {
    std::array<char, 17> shortest;
    int exponent10 = 0;
    std::size_t count = scientificDigits(magnitude, -1, shortest, exponent10);

    bool exact = magnitude < std::numeric_limits<double>::min();
    if (!exact && count > kSignificantDigits) {
        std::array<char, 4> nearHalf{'0', '0', '0', '0'};
        std::copy(shortest.begin() + kSignificantDigits,
                  shortest.begin() + std::min<std::size_t>(count, kSignificantDigits + 4),
                  nearHalf.begin());
        const std::string_view probe(nearHalf.data(), nearHalf.size());
        exact = probe == "5000" || probe == "4999";
    }
    const char* digits = shortest.data();
    std::array<char, kExactDigits> exactDigits;
    if (exact) {
        count = scientificDigits(magnitude, kExactDigits - 1, exactDigits, exponent10);
        digits = exactDigits.data();
    }

    Decimal d{};
    d.exponent = exponent10 + 1;
    std::fill(d.digits.begin(), d.digits.end(), '0');
    std::copy(digits, digits + std::min<std::size_t>(count, kSignificantDigits), d.digits.begin());
    // With the exact digits a 5 in the 8th place is the half or above: away from zero.
    const bool up = count > kSignificantDigits && digits[kSignificantDigits] >= '5';

    if (up) {
        int i = kSignificantDigits - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i--] = '0';
        }
        if (i < 0) {
            d.digits[0] = '1';  // 9999999.5 becomes 10000000
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    }
    d.count = kSignificantDigits;
    while (d.count > 1 && d.digits[d.count - 1] == '0') {
        --d.count;
    }
    return d;
}

[[noreturn]] void invalidFloat(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

[[noreturn]] void invalidInteger(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::size_t skipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    return pos;
}

}  // namespace

std::string FloatToStr(double value, const TFormatSettings& settings) {
    if (value == 0) {
        return "0";
    }
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }

    const Decimal d = roundToSevenDigits(std::fabs(value));
    const std::string_view digits(d.digits.data(), d.count);
    std::string text = value < 0 ? "-" : "";

    if (d.exponent >= -3 && d.exponent <= kSignificantDigits) {
        if (d.exponent >= 1) {
            const std::size_t whole = d.exponent;
            text += digits.substr(0, whole);
            text.append(whole > digits.size() ? whole - digits.size() : 0, '0');
            if (digits.size() > whole) {
                text += settings.decimalSeparator;
                text += digits.substr(whole);
            }
        } else {
            text += '0';
            text += settings.decimalSeparator;
            text.append(-d.exponent, '0');
            text += digits;
        }
        return text;
    }

    text += digits[0];
    if (digits.size() > 1) {
        text += settings.decimalSeparator;
        text += digits.substr(1);
    }
    const int shown = d.exponent - 1;
    text += shown < 0 ? "E-" : "E";
    const int magnitude = shown < 0 ? -shown : shown;
    if (magnitude < 10) {
        text += '0';
    }
    text += std::to_string(magnitude);
    return text;
}

double StrToFloat(std::string_view text, const TFormatSettings& settings) {
    std::size_t pos = skipSpaces(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const double zero = negative ? -0.0 : 0.0;

    const std::size_t numberStart = pos;
    while (pos < text.size() && isDigit(text[pos])) {
        ++pos;
    }
    const std::string_view intDigits = text.substr(numberStart, pos - numberStart);

    std::string_view fracDigits;
    const std::string_view sep = settings.decimalSeparator;
    const bool separator = !sep.empty() && text.substr(pos).starts_with(sep);
    if (separator) {
        pos += sep.size();
        const std::size_t fracStart = pos;
        while (pos < text.size() && isDigit(text[pos])) {
            ++pos;
        }
        fracDigits = text.substr(fracStart, pos - fracStart);
    }
    if (intDigits.empty() && !separator) {
        invalidFloat(text);
    }

    std::int64_t exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        // Digits are taken while the exponent is below 500; one more after that is invalid.
        while (pos < text.size() && isDigit(text[pos])) {
            if (exponent >= 500) {
                invalidFloat(text);
            }
            exponent = exponent * 10 + (text[pos++] - '0');
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    const std::size_t numberEnd = pos;
    if (skipSpaces(text, pos) != text.size()) {
        invalidFloat(text);
    }

    // The value lies in [10^(lead - 1), 10^lead), by its first non-zero digit.
    std::int64_t lead = 0;
    if (const std::size_t i = intDigits.find_first_not_of('0'); i != std::string_view::npos) {
        lead = static_cast<std::int64_t>(intDigits.size() - i) + exponent;
    } else if (const std::size_t f = fracDigits.find_first_not_of('0');
               f != std::string_view::npos) {
        lead = -static_cast<std::int64_t>(f) + exponent;
    } else {
        return zero;
    }
    if (lead < -400) {
        return zero;  // far below the smallest denormal
    }
    if (lead > 4933) {
        invalidFloat(text);  // far beyond the extended range
    }

    // from_chars reads the same digits and exponent with a "." and rounds correctly.
    std::string_view number = text.substr(numberStart, numberEnd - numberStart);
    std::string withPoint;
    if (separator && sep != ".") {
        withPoint.reserve(number.size());
        withPoint.append(intDigits).append(".").append(
            number.substr(intDigits.size() + sep.size()));
        number = withPoint;
    }
    const char* first = number.data();
    const char* last = first + number.size();
    double value = 0;
    if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range) {
        if (lead <= 0) {
            return zero;  // rounds to zero: underflow is no error
        }
        long double extended = 0;
        if (std::from_chars(first, last, extended).ec == std::errc::result_out_of_range) {
            invalidFloat(text);
        }
        throw EOverflow();
    }
    return negative ? -value : value;
}

int StrToInt(std::string_view text) {
    std::size_t pos = skipSpaces(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    const std::string_view rest = text.substr(pos);
    std::size_t prefix = 0;
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        prefix = 1;
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        prefix = 2;
    }

    const std::string_view digits = rest.substr(prefix);
    if (digits.empty()) {
        invalidInteger(text);
    }

    if (prefix > 0) {
        std::uint32_t pattern = 0;
        int significant = 0;
        for (char c : digits) {
            const int v = hexValue(c);
            if (v < 0) {
                invalidInteger(text);
            }
            if (significant > 0 || v != 0) {
                if (++significant > 8) {
                    invalidInteger(text);
                }
            }
            pattern = pattern << 4 | static_cast<std::uint32_t>(v);
        }
        // Two's complement: $FFFFFFFF is -1; the sign negates the pattern.
        return static_cast<int>(negative ? 0u - pattern : pattern);
    }

    std::int64_t value = 0;
    for (char c : digits) {
        if (!isDigit(c)) {
            invalidInteger(text);
        }
        value = value * 10 + (c - '0');
        if (value > 2147483648) {
            invalidInteger(text);
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > 2147483647) {
        invalidInteger(text);
    }
    return static_cast<int>(value);
}

}  // namespace rtl
