#include "platform/rtl/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "platform/rtl/CharConv.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ExtendedRange.h"

namespace rtl {

namespace {

constexpr int kSignificantDigits = 7;

// Enough digits to write any double exactly (its longest expansion has 767).
constexpr int kExactDigits = 780;

struct Decimal {
    // d1..d7, d1 != '0', and zeros after them: FloatToStr copies whole words of them.
    std::array<char, 16> digits;
    int count;     // digits left after dropping trailing zeros
    int exponent;  // the value is 0.d1d2... x 10^exponent
};

// The digits of a text that the library wrote for a positive double, "123.25",
// "0.00125", "1.5e-10", without the point and the leading zeros, into `digits`; returns
// how many, and sets `exponent10` (the value is d.ddd x 10^exponent10).
template <std::size_t N>
std::size_t digitsOfText(const char* text, const char* end, std::array<char, N>& digits,
                         int& exponent10) {
    const char* const e = std::find(text, end, 'e');
    const char* const point = std::find(text, e, '.');
    const char* const first = std::find_if(text, e, [](char c) { return c >= '1' && c <= '9'; });
    std::size_t count = 0;
    for (const char* p = first; p != e; ++p) {
        if (*p != '.' && count < N) {  // past N only zeros of a fixed notation
            digits[count++] = *p;
        }
    }
    int exponent = 0;
    if (e != end) {
        const bool negative = e[1] == '-';
        std::from_chars(e + 1 + (negative || e[1] == '+'), end, exponent);
        exponent = negative ? -exponent : exponent;
    }
    // The first digit stands point - first - 1 places before the point, or first - point
    // places after it.
    exponent10 = static_cast<int>(point - first) - (point > first ? 1 : 0) + exponent;
    return count;
}

// The shortest digits that read back as the double decide the rounding to 7 digits,
// except where they are the half of the seventh digit's unit (a 5 after the seventh, then
// zeros): the exact value may lie below it. Shortest digits on one side of the half never
// have an exact value on the other, for the half would lie between them and that value,
// read back as the double too, and with its eight digits be shorter than them, or as
// short and nearer the value: the shortest digits would be the half. There, and for
// denormals, whose few bits leave the shortest digits far from the exact value, the exact
// digits are written out.
Decimal roundToSevenDigits(double magnitude) {
    std::array<char, 40> text;
    std::array<char, 24> shortest;
    int exponent10 = 0;
    std::size_t count =
        digitsOfText(text.data(), ShortestChars(text.data(), text.data() + text.size(), magnitude),
                     shortest, exponent10);

    bool exact = magnitude < std::numeric_limits<double>::min();
    if (!exact && count > kSignificantDigits) {
        int nearHalf = 0;  // the four digits after the seventh
        for (std::size_t i = kSignificantDigits; i < kSignificantDigits + 4; ++i) {
            nearHalf = nearHalf * 10 + (i < count ? shortest[i] - '0' : 0);
        }
        exact = nearHalf == 5000;
    }
    const char* digits = shortest.data();
    std::array<char, kExactDigits + 32> exactText;
    std::array<char, kExactDigits> exactDigits;
    if (exact) {
        count = digitsOfText(exactText.data(),
                             ScientificChars(exactText.data(), exactText.data() + exactText.size(),
                                             magnitude, kExactDigits - 1),
                             exactDigits, exponent10);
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

// Blanks are the space character only: a tab is none.
const char* skipSpaces(const char* p, const char* end) {
    while (p != end && *p == ' ') {
        ++p;
    }
    return p;
}

// An optional "+" or "-" at p: whether it was "-", and what follows. The pointers go by
// value, so that the callers keep theirs in registers.
struct Sign {
    bool negative;
    const char* rest;
};

Sign readSign(const char* p, const char* end) {
    if (p != end && (*p == '+' || *p == '-')) {
        return {*p == '-', p + 1};
    }
    return {false, p};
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
    const TSeparator& sep = settings.decimalSeparator;

    // The longest text is "-0.0001234567" or "-1.234567E-308" with one separator, which
    // UTF-8 writes in at most 4 bytes, and there is room for the whole words below.
    std::array<char, 32> buf;
    char* out = buf.data();
    // Digits from `first`, as many as `count`, and zeros after the seventh. A word of eight
    // is copied whole and the end moved on by the count: such short parts cost more in
    // calls and mispredicted branches than in bytes.
    const auto putDigits = [&](int first, int count) {
        std::memcpy(out, &d.digits[first], 8);
        out += count;
    };

    if (value < 0) {
        *out++ = '-';
    }
    if (d.exponent >= 1 && d.exponent <= kSignificantDigits) {
        putDigits(0, d.exponent);
        if (d.count > d.exponent) {
            out = sep.copyTo(out);
            putDigits(d.exponent, d.count - d.exponent);
        }
    } else if (d.exponent >= -3 && d.exponent <= 0) {
        *out++ = '0';
        out = sep.copyTo(out);
        std::memcpy(out, "000", 3);
        out += -d.exponent;
        putDigits(0, d.count);
    } else {
        putDigits(0, 1);
        if (d.count > 1) {
            out = sep.copyTo(out);
            putDigits(1, d.count - 1);
        }
        const int shown = d.exponent - 1;
        *out++ = 'E';
        if (shown < 0) {
            *out++ = '-';
        }
        const int magnitude = shown < 0 ? -shown : shown;
        if (magnitude < 10) {
            *out++ = '0';
        }
        out = std::to_chars(out, buf.data() + buf.size(), magnitude).ptr;
    }
    return std::string(buf.data(), out);
}

double StrToFloat(std::string_view text, const TFormatSettings& settings) {
    const char* const end = text.data() + text.size();
    const auto [negative, numberStart] = readSign(skipSpaces(text.data(), end), end);
    const auto digitsFrom = [end](const char* start) {
        return std::string_view(
            start, std::find_if_not(start, end, [](char c) { return isDigit(c); }) - start);
    };

    const std::string_view intDigits = digitsFrom(numberStart);
    const char* p = intDigits.data() + intDigits.size();
    const TSeparator& sep = settings.decimalSeparator;
    const bool separator = sep.isPrefixOf(std::string_view(p, end - p));
    std::string_view fracDigits;
    if (separator) {
        fracDigits = digitsFrom(p + sep.text().size());
        p = fracDigits.data() + fracDigits.size();
    }
    if (intDigits.empty() && !separator) {
        invalidFloat(text);
    }

    std::int64_t exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const auto [negativeExponent, digits] = readSign(p + 1, end);
        p = digits;
        // Digits are taken while the exponent is below 500; one more after that is invalid.
        while (p != end && isDigit(*p)) {
            if (exponent >= 500) {
                invalidFloat(text);
            }
            exponent = exponent * 10 + (*p++ - '0');
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (skipSpaces(p, end) != end) {
        invalidFloat(text);
    }

    // The value as 0.ddd x 10^shift, every digit kept, in the form the library reads.
    std::string decimal;
    decimal.reserve(intDigits.size() + fracDigits.size() + 24);
    decimal.append("0.").append(intDigits).append(fracDigits);
    const std::size_t digitsEnd = decimal.size();
    const std::size_t firstDigit = decimal.find_first_not_of('0', 2);
    if (firstDigit == std::string::npos) {
        return negative ? -0.0 : 0.0;  // a separator without digits too
    }
    const std::int64_t shift = static_cast<std::int64_t>(intDigits.size()) + exponent;
    char exponentText[24] = "e";
    decimal.append(exponentText,
                   std::to_chars(exponentText + 1, std::end(exponentText), shift).ptr);
    if (const std::optional<double> value = ReadDecimal(decimal)) {
        return negative ? -*value : *value;
    }
    // Beyond the double range. Below it the value is zero; above it an overflow, or no
    // number at all beyond the extended range.
    const std::int64_t lead = shift - static_cast<std::int64_t>(firstDigit - 2);
    if (lead <= 0) {
        return negative ? -0.0 : 0.0;
    }
    if (BeyondExtendedRange(std::string_view(decimal).substr(firstDigit, digitsEnd - firstDigit),
                            lead)) {
        invalidFloat(text);
    }
    throw EOverflow();
}

int StrToInt(std::string_view text) {
    const char* const end = text.data() + text.size();
    const auto [negative, p] = readSign(skipSpaces(text.data(), end), end);

    const std::string_view rest(p, end - p);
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
