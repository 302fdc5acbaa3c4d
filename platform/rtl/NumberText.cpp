#include "platform/rtl/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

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

// Writes `magnitude` in scientific notation, the digits without the point into
// `digits`; returns how many, and sets `exponent10` (value = d.ddd x 10^exponent10).
template <std::size_t N>
std::size_t scientificDigits(double magnitude, int precision, std::array<char, N>& digits,
                             int& exponent10) {
    std::array<char, N + 16> buf;
    const char* const end = precision < 0
                                ? std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                                std::chars_format::scientific)
                                      .ptr
                                : std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                                std::chars_format::scientific, precision)
                                      .ptr;
    // "d.ddde+dd": a point only with more digits, an exponent of a sign and 2 or 3 digits.
    const char* const e = end[-4] == 'e' ? end - 4 : end - 5;
    digits[0] = buf[0];
    std::size_t count = 1;
    if (e != buf.data() + 1) {
        const char* const fraction = buf.data() + 2;
        std::memcpy(&digits[1], fraction, e - fraction);
        count += e - fraction;
    }
    int exponent = 0;
    for (const char* p = e + 2; p != end; ++p) {
        exponent = exponent * 10 + (*p - '0');
    }
    exponent10 = e[1] == '-' ? -exponent : exponent;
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
        int nearHalf = 0;  // the four digits after the seventh
        for (std::size_t i = kSignificantDigits; i < kSignificantDigits + 4; ++i) {
            nearHalf = nearHalf * 10 + (i < count ? shortest[i] - '0' : 0);
        }
        exact = nearHalf == 5000 || nearHalf == 4999;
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

// The end of the run of digits at p. Eight bytes are tested at a time: the run ends at
// the first byte whose value minus '0' is 10 or more (or wraps below zero), found without
// a branch per character. A carry out of a non-digit byte only disturbs the bytes after it.
const char* endOfDigits(const char* p, const char* end) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    constexpr std::uint64_t zeros = 0x3030303030303030;
    constexpr std::uint64_t high = 0x8080808080808080;
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const std::uint64_t x = word ^ zeros;  // a digit becomes 0..9
        const std::uint64_t nonDigits = (x | (x + 0x7676767676767676)) & high;
        if (nonDigits != 0) {
            return p + std::countr_zero(nonDigits) / 8;
        }
        p += 8;
    }
    while (p != end && isDigit(*p)) {
        ++p;
    }
    return p;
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

// from_chars on the whole digits, a ".", and the rest: the fractional digits and the
// exponent. Apart, so that the text the other separators need is no cost to the ".".
std::errc fromCharsWithPoint(std::string_view whole, std::string_view rest, double& value) {
    std::string withPoint;
    withPoint.reserve(whole.size() + 1 + rest.size());
    withPoint.append(whole).append(".").append(rest);
    return std::from_chars(withPoint.data(), withPoint.data() + withPoint.size(), value).ec;
}

// A nonzero double lies within 10^-324..10^309: with an exponent of 5000 or more in either
// direction, which the grammar rejects, the digits would have to make up thousands of
// decimal places. Numbers shorter than this cannot hold such an exponent.
constexpr std::ptrdiff_t kNoLongExponent = 4000;

// The common case, with "." as the separator: from_chars reads the grammar's numbers as
// the full reading below does, and the first character rules out what it reads beyond
// them ("inf", "nan", a second sign). Whatever this does not take, the full reading
// decides: a zero (its exponent unchecked), a range error, "1e" without digits, and every
// text that is no number.
bool readCommonNumber(const char* number, const char* end, double& value) {
    if (number == end || !(isDigit(*number) || *number == '.')) {
        return false;
    }
    const auto [numberEnd, ec] = std::from_chars(number, end, value);
    return ec == std::errc{} && value != 0 && numberEnd - number < kNoLongExponent &&
           skipSpaces(numberEnd, end) == end;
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
    if (double value = 0;
        settings.decimalSeparator.is('.') && readCommonNumber(numberStart, end, value)) {
        return negative ? -value : value;
    }
    const double zero = negative ? -0.0 : 0.0;
    const auto digitsFrom = [end](const char* start) {
        return std::string_view(start, endOfDigits(start, end) - start);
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
    const char* const numberEnd = p;
    if (skipSpaces(p, end) != end) {
        invalidFloat(text);
    }

    // from_chars reads the same digits and exponent with a "." and rounds correctly.
    double value = 0;
    const std::errc ec =
        separator && !sep.is('.')
            ? fromCharsWithPoint(intDigits,
                                 std::string_view(fracDigits.data(), numberEnd - fracDigits.data()),
                                 value)
            : std::from_chars(numberStart, numberEnd, value).ec;
    if (ec == std::errc::invalid_argument) {
        return zero;  // a separator without digits: the grammar's way of writing 0
    }
    if (ec == std::errc::result_out_of_range) {
        // Beyond the double range. Below it the value is zero; above it an overflow, or no
        // number at all beyond the extended range. The value is 0.ddd x 10^lead.
        std::string digits(intDigits);
        digits += fracDigits;
        const std::size_t firstDigit = digits.find_first_not_of('0');
        const std::int64_t lead = static_cast<std::int64_t>(intDigits.size()) -
                                  static_cast<std::int64_t>(firstDigit) + exponent;
        if (lead <= 0) {
            return zero;
        }
        if (BeyondExtendedRange(std::string_view(digits).substr(firstDigit), lead)) {
            invalidFloat(text);
        }
        throw EOverflow();
    }
    return negative ? -value : value;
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
