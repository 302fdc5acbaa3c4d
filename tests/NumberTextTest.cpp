#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/rtl/CharConv.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"

namespace rtl {
namespace {

TFormatSettings withSeparator(std::string_view separator) {
    TFormatSettings settings;
    settings.decimalSeparator = TSeparator::FromText(separator).value();
    return settings;
}

const TFormatSettings kPoint = withSeparator(".");
const TFormatSettings kComma = withSeparator(",");

// The conversion error, quoting the text whole: "'%s' is not a valid <what> value".
template <class Convert>
void expectRejected(Convert convert, const std::string& text, const std::string& what) {
    try {
        convert(text);
        ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
        // The expected message is joined from std::string values, so a NUL inside the text stays
        // part of the comparison.
        EXPECT_EQ(e.message(), "'" + text + "' is not a valid " + what + " value");
    }
}

void expectRejectedFloat(const std::string& text) {
    // The lambda binds the point settings, since the helper calls its converter with the text
    // alone.
    expectRejected([](const std::string& t) { return StrToFloat(t, kPoint); }, text,
                   "floating point");
}

// ---- The general number format ----

struct FormatCase {
    double value;
    const char* point;
    const char* comma;
};

TEST(FloatToStr, FixedAndScientificNotation) {
    const double inf = std::numeric_limits<double>::infinity();
    // Rows sit on both sides of the notation limits: 9999999 stays fixed while 1e7 turns
    // scientific, and 1e-4 stays fixed while 1e-5 does not. Exponents have at least two digits, as
    // in E07, and grow to three when needed. Negative zero is shown without its sign.
    const FormatCase cases[] = {
        {0.0, "0", "0"},
        {-0.0, "0", "0"},
        {0.1, "0.1", "0,1"},
        {-2.5, "-2.5", "-2,5"},
        {100, "100", "100"},
        {1.0 / 3, "0.3333333", "0,3333333"},
        {2.0 / 3, "0.6666667", "0,6666667"},
        {5.2, "5.2", "5,2"},
        {-1.8, "-1.8", "-1,8"},
        {1234567, "1234567", "1234567"},
        {9999999, "9999999", "9999999"},
        {9999999.5, "1E07", "1E07"},  // the carry adds a digit
        {1e7, "1E07", "1E07"},
        {12345678, "1.234568E07", "1,234568E07"},
        {1e-4, "0.0001", "0,0001"},
        {1e-5, "1E-05", "1E-05"},
        {1.5e-10, "1.5E-10", "1,5E-10"},
        {1e100, "1E100", "1E100"},
        {-1.2345678e-300, "-1.234568E-300", "-1,234568E-300"},
        {std::numeric_limits<double>::max(), "1.797693E308", "1,797693E308"},
        {std::numeric_limits<double>::denorm_min(), "4.940656E-324", "4,940656E-324"},
        {inf, "INF", "INF"},
        {-inf, "-INF", "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FloatToStr(c.value, kPoint), c.point) << c.point;
        EXPECT_EQ(FloatToStr(c.value, kComma), c.comma) << c.comma;
    }
}

// Exact halves go away from zero; a formatter that rounds half to even, or rounds a
// 17-digit approximation, differs on these.
TEST(FloatToStr, ExactHalfRoundsAwayFromZero) {
    EXPECT_EQ(FloatToStr(1234566.5, kPoint), "1234567");
    EXPECT_EQ(FloatToStr(-1234566.5, kPoint), "-1234567");
    EXPECT_EQ(FloatToStr(12345665, kPoint), "1.234567E07");
    EXPECT_EQ(FloatToStr(0.5000000500000000, kPoint), "0.5000001");
}

// Where the shortest digits of a double are the half of the seventh digit's unit, its
// exact value decides: formatting from the shortest digits goes up on every one of these,
// rightly on the last two alone.
TEST(FloatToStr, TheExactValueDecidesWhereTheShortestDigitsAreTheHalf) {
    const FormatCase cases[] = {
        {1.0000015, "1.000001", "1,000001"},  // 1.00000149999999998762...
        {1.0000025, "1.000002", "1,000002"},  // 1.00000249999999990535...
        {1.2345665, "1.234566", "1,234566"},  // 1.23456649999999990008...
        {-1.2345665, "-1.234566", "-1,234566"},
        {1.0000005, "1.000001", "1,000001"},     // 1.00000050000000006988...: above
        {0.12345665, "0.1234567", "0,1234567"},  // 0.12345665000000000111...: above
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FloatToStr(c.value, kPoint), c.point) << c.point;
        EXPECT_EQ(FloatToStr(c.value, kComma), c.comma) << c.comma;
    }
}

// The decimal digits of |v|, rounded to 7 digits half away from zero by hand, read back
// as a double: an independent path to the same number. 41 digits rounded to nearest tell
// on which side of the half of the seventh digit's unit the value lies, unless they are
// that half itself; then all its digits are written, exactly.
double referenceSevenDigits(double v) {
    char buf[820];
    const char* end = ScientificChars(buf, buf + sizeof buf, std::fabs(v), 40);
    if (buf[8] == '5' && std::all_of(buf + 9, buf + 42, [](char c) { return c == '0'; })) {
        end = ScientificChars(buf, buf + sizeof buf, std::fabs(v), 780);
    }
    const char* const begin = buf;
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, buf + 8);
    const std::string exponent(std::find(begin, end, 'e') + 1, end);
    const char next = buf[8];
    std::string rounded = digits;
    if (next >= '5') {
        int i = 6;
        while (i >= 0 && rounded[i] == '9') {
            rounded[i--] = '0';
        }
        if (i < 0) {
            rounded = "10" + rounded.substr(0, 6);
        } else {
            ++rounded[i];
        }
    }
    const std::string text =
        rounded.substr(0, 1) + "." + rounded.substr(1) + "e" +
        (rounded.size() > 7 ? std::to_string(std::stoi(exponent) + 1) : exponent);
    const double result = ReadDecimal(text).value();
    return v < 0 ? -result : result;
}

// A text of FloatToStr with ".", read by the library.
double parsePoint(const std::string& text) {
    const bool negative = text.front() == '-';
    const double result = ReadDecimal(std::string_view(text).substr(negative)).value();
    return negative ? -result : result;
}

TEST(FloatToStr, AgreesWithExactDigitsOnRandomDoubles) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 300000; ++i) {
        double v = BitCast<double>(random());
        if (i % 3 == 0) {
            // Values with few digits hit exact halves: n / 2^k with 8 significant digits.
            v = std::ldexp(static_cast<double>(random() % 100000000), -(int)(random() % 12));
        }
        if (!std::isfinite(v) || v == 0) {
            continue;
        }
        const std::string text = FloatToStr(v, kPoint);
        ASSERT_EQ(parsePoint(text), referenceSevenDigits(v)) << std::hexfloat << v << " " << text;
    }
}

// ---- Text to double ----

struct FloatCase {
    const char* text;
    double value;
};

TEST(StrToFloat, AcceptsTheGrammar) {
    // Digits may be missing before the separator, after it, or on both sides, so a lone point
    // reads as 0. An exponent mark without digits counts as exponent 0: "2e" is 2 and "1e+" is 1.
    // Spaces around the number are skipped.
    const FloatCase cases[] = {
        {"0.5", 0.5},
        {" .5 ", 0.5},
        {"+5e-1", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"1000", 1000},
        {"2e", 2},
        {".", 0},
        {"-.", -0.0},
        {"  -12.5e-1  ", -1.25},
        {"0.1", 0.1},
        {"1e-400", 0},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"0000000000000000000000012345678901234567890123456789e-10",
         1.2345678901234567890123456789e18},
        {"1e0000000000000000000003", 1000},
        {"0e4999", 0},
        {"1e+", 1},
        {"7E-  ", 7},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(StrToFloat(c.text, kPoint), c.value) << c.text;
    }
    // Equality treats -0.0 and 0.0 as the same, so the sign of a negative zero needs its own
    // check.
    EXPECT_TRUE(std::signbit(StrToFloat("-0", kPoint)));
}

TEST(StrToFloat, RejectsAnythingElseQuotingTheWholeText) {
    // Only spaces are skipped at the ends; a tab or newline is an error, as is a space within the
    // number. "1.2e4932" and "1e4999" are well formed but too large even for the extended range,
    // and they report the same error as bad syntax.
    const char* cases[] = {"1,5",  "0.5x", "5 0", "1e5000",   "",       "   ", "+",
                           "-",    "- 5",  "\t5", "1.2.3",    "1 000",  "e5",  "5e-+1",
                           "0x10", "inf",  "nan", "1.2e4932", "1e4999", "5\n"};
    for (const char* text : cases) {
        expectRejectedFloat(text);
    }
    // The message quotes the text whole, a NUL byte and what follows it included.
    expectRejectedFloat(std::string("1\0x", 3));
}

TEST(StrToFloat, TheExponentIsReadWhileBelow500) {
    EXPECT_EQ(StrToFloat("1e-500", kPoint), 0.0);
    EXPECT_EQ(StrToFloat("1e-0499", kPoint), 0.0);
    // The digits 5, 0, 0 bring the exponent to 500, where reading stops; the last 0 is left over
    // and makes the text invalid, although the value would merely round to zero. Leading zeros do
    // not count, so 0499 above is read in full.
    EXPECT_THROW(StrToFloat("1e-5000", kPoint), EConvertError);
    EXPECT_THROW(StrToFloat("1e5000", kPoint), EConvertError);
    EXPECT_THROW(StrToFloat("1e500", kPoint), EOverflow);
}

// from_chars reads more than the grammar: a sign of its own, "infinity", and exponents of
// any length, which digits enough can bring back into the double range.
TEST(StrToFloat, RejectsWhatOnlyFromCharsReads) {
    // The zeros offset huge exponents. "0.", 4700 zeros and "1e5000" equals 1e299, an ordinary
    // double, yet it must be refused for its exponent; with e4800 the same digits give 1e99 and
    // are accepted.
    const std::string zeros(4700, '0');
    const std::string cases[] = {"+-5",
                                 "--5",
                                 "-+5",
                                 "infinity",
                                 "-nan",
                                 "0e5000",
                                 "-0.000e-5000",
                                 "0." + zeros + "1e5000",
                                 "1" + zeros + "e-5000",
                                 "1ee5",
                                 "1e5e5",
                                 "1e5.",
                                 "5 e1"};
    for (const std::string& text : cases) {
        expectRejectedFloat(text);
    }
    const std::pair<std::string, double> accepted[] = {
        {"0." + zeros + "1e4800", 1e99},
        {"1" + zeros + "e-4700", 1},
        {".e5", 0},
        {"-.E+5", -0.0},
        {"  1e5  ", 1e5},
    };
    for (const auto& [text, value] : accepted) {
        const double read = StrToFloat(text, kPoint);
        EXPECT_EQ(read, value) << text;
        EXPECT_EQ(std::signbit(read), std::signbit(value)) << text;
    }
}

TEST(StrToFloat, BeyondDoubleButWithinExtendedIsAnOverflow) {
    for (const char* text : {"1e400", "-1e400", "1.7976931348623159e308", "1.18e4932"}) {
        EXPECT_THROW(StrToFloat(text, kPoint), EOverflow) << text;
    }
    // Just below the rounding boundary of the largest double still rounds to it.
    EXPECT_EQ(StrToFloat("1.7976931348623158e308", kPoint), std::numeric_limits<double>::max());
    EXPECT_THROW(StrToFloat("1.19e4932", kPoint), EConvertError);
}

// Halfway between the largest extended value, 1.18973149535723176502126...e4932, and
// 2^16384 lies 1.18973149535723176505351158982948...e4932: from there on a value overflows.
TEST(StrToFloat, TheExtendedRangeEndsHalfwayPastItsLargestValue) {
    // The flag is true where the value still fits the extended range and so raises EOverflow,
    // false where it raises EConvertError. Neighbouring texts differ only in the 31st digit, and
    // shifted forms with e4903 or e4936 show that the value decides, not the written exponent.
    const std::pair<const char*, bool> cases[] = {
        {"1.18973149535723176502126385303e4932", true},
        {"1.189731495357231765053511589829e4932", true},
        {"-1.189731495357231765053511589829e4932", true},
        {"0.0001189731495357231765053511589829e4936", true},
        {"118973149535723176505351158982e4903", true},
        {"1.189731495357231765053511589830e4932", false},
        {"118973149535723176505351158983e4903", false},
        {"0.0001189731495357231765053511589830e4936", false},
        {"9e4932", false},
        {"1e4933", false},
    };
    for (const auto& [text, withinRange] : cases) {
        if (withinRange) {
            EXPECT_THROW(StrToFloat(text, kPoint), EOverflow) << text;
        } else {
            EXPECT_THROW(StrToFloat(text, kPoint), EConvertError) << text;
        }
    }
}

// (2^65 - 1) x 2^16319, halfway between the largest extended value and 2^16384, in
// decimal: its digits times 2^8 at a time, by hand.
std::string extendedHalfway() {
    std::string digits = "36893488147419103231";  // 2^65 - 1
    for (int shift = 16319; shift > 0; shift -= 8) {
        const int factor = 1 << std::min(shift, 8);
        int carry = 0;
        for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
            const int product = (*d - '0') * factor + carry;
            *d = static_cast<char>('0' + product % 10);
            carry = product / 10;
        }
        for (; carry != 0; carry /= 10) {
            digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
        }
    }
    return digits;
}

// The halfway value itself rounds to even, 2^16384, beyond the range; anything below it,
// however little, rounds to the largest extended value, within it.
TEST(StrToFloat, TheExactHalfwayPastTheLargestExtendedValueIsBeyondTheRange) {
    const std::string halfway = extendedHalfway();
    ASSERT_EQ(halfway.size(), 4933u);
    ASSERT_TRUE(halfway.starts_with("1189731495357231765053511589829")) << halfway.substr(0, 40);
    std::string below = halfway;
    --below.back();  // an odd multiple of a power of two, so no 0 at its end
    const std::pair<std::string, bool> cases[] = {
        {halfway, false},
        {halfway + ",", false},
        {"-" + halfway, false},
        {halfway + ",0000000000000000000000001", false},
        {"0," + halfway + "e4933", false},
        {halfway.substr(0, 1) + "," + halfway.substr(1) + "e4932", false},
        {below, true},
        {below + ",9999999999999999999999999", true},
        {"-" + below, true},
        {"0," + below + "9e4933", true},
        {halfway.substr(0, 1) + "," + below.substr(1) + "e4932", true},
    };
    for (const auto& [text, withinRange] : cases) {
        const std::string shown = text.substr(0, 12) + "..." + text.substr(text.size() - 12);
        if (withinRange) {
            EXPECT_THROW(StrToFloat(text, kComma), EOverflow) << shown;
        } else {
            EXPECT_THROW(StrToFloat(text, kComma), EConvertError) << shown;
        }
    }
}

TEST(StrToFloat, OnlyTheCurrentSeparator) {
    EXPECT_THROW(StrToFloat("0.5", kComma), EConvertError);
    EXPECT_EQ(StrToFloat("0,5", kComma), 0.5);
    EXPECT_THROW(StrToFloat("0,5", kPoint), EConvertError);
    // This separator takes two bytes in UTF-8, so reading and writing must handle it as a string,
    // not as one char.
    const TFormatSettings momayyez = withSeparator("\u066B");
    EXPECT_EQ(StrToFloat("2\u066B5", momayyez), 2.5);
    EXPECT_EQ(FloatToStr(2.5, momayyez), "2\u066B5");
}

TEST(StrToFloat, RoundTripsTheShortestTextOfRandomDoubles) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 300000; ++i) {
        const double v = BitCast<double>(random());
        if (!std::isfinite(v)) {
            continue;
        }
        char buf[64];
        std::string text(buf, ShortestChars(buf, buf + sizeof buf, v));
        const std::size_t point = text.find('.');
        if (point != std::string::npos) {
            text[point] = ',';
        }
        ASSERT_EQ(BitCast<std::uint64_t>(StrToFloat(text, kComma)), BitCast<std::uint64_t>(v))
            << text;
    }
}

TEST(StrToFloat, FormatThenReadGivesTheShownValue) {
    std::mt19937_64 random(13);
    for (int i = 0; i < 100000; ++i) {
        const double v = BitCast<double>(random());
        if (!std::isfinite(v)) {
            continue;
        }
        const std::string shown = FloatToStr(v, kComma);
        EXPECT_EQ(FloatToStr(StrToFloat(shown, kComma), kComma), shown);
    }
}

// ---- Text to integer ----

TEST(StrToInt, DecimalAndHexadecimal) {
    // Hexadecimal text fills 32 bits and is then taken as signed, so $FFFFFFFF is -1, and a minus
    // before it gives 1. Negating $80000000 wraps back to the lowest int. That value is written as
    // -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const std::pair<const char*, int> cases[] = {
        {"1000", 1000},
        {"+1000", 1000},
        {" 1000", 1000},
        {"$3E8", 1000},
        {"0x3e8", 1000},
        {"x3E8", 1000},
        {"0X3E8", 1000},
        {"X3e8", 1000},
        {"-5", -5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"$000000000001", 1},
        {"-$80000000", -2147483647 - 1},
        {"0", 0},
        {"000000000000123", 123},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(StrToInt(text), value) << text;
    }
}

TEST(StrToInt, RejectsAnythingElseQuotingTheWholeText) {
    // Unlike the floating-point reader, a trailing space is refused here while a leading one is
    // allowed. "$123456789" has nine significant digits and exceeds 32 bits, whereas leading zeros
    // are harmless. A sign must come before the prefix, so "0x-1" fails.
    const char* cases[] = {"1000 ",       "- 5",   "1e3",        "10.0", "2147483648",
                           "-2147483649", "",      " ",          "+",    "$",
                           "0x",          "x",     "$123456789", "$G",   "99999999999999999999",
                           "\t1",         "1_000", "0x-1"};
    for (const char* text : cases) {
        expectRejected(StrToInt, text, "integer");
    }
}

}  // namespace
}  // namespace rtl
