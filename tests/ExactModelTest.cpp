// Compares the solvers bit for bit with the exact rational model in
// tests/tools/exact_model.py, on random systems of 1 to 4 unknowns.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/CharConv.h"
#include "solvers/Solvers.h"

namespace solvers {
namespace {

// A number as Python's float.hex writes it, "-0x1.8000000000000p+2" or "0x0.0p+0": the
// hexadecimal digits after the point are the double's fraction, read here bit for bit,
// with no library, whose reading of hexadecimal differs from one C library to another.
double parseHex(const std::string& word) {
    const bool negative = word.front() == '-';
    const std::string digits = word.substr(negative ? 1 : 0);
    const std::size_t power = digits.find('p');
    bool wellFormed = digits.compare(0, 2, "0x") == 0 && digits.size() > 4 &&
                      (digits[2] == '0' || digits[2] == '1') && digits[3] == '.' &&
                      power != std::string::npos && power > 4 && power <= 17 &&
                      power + 2 < digits.size();
    std::uint64_t fraction = 0;
    for (std::size_t i = 4; wellFormed && i < power; ++i) {
        const char c = digits[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        wellFormed = digit >= 0;
        fraction = fraction << 4 | static_cast<std::uint64_t>(wellFormed ? digit : 0);
    }
    if (!wellFormed) {
        ADD_FAILURE() << "bad number in the case file: " << word;
        return 0;
    }
    fraction <<= 4 * (17 - power);  // 13 digits, 52 bits
    const double lead = digits[2] == '1' ? 1.0 : 0.0;
    const double value = std::ldexp(lead + std::ldexp(static_cast<double>(fraction), -52),
                                    std::stoi(digits.substr(power + 1)));
    return negative ? -value : value;
}

// Reads up to and including the next "|" or "->", or to the end of the line, so successive calls
// take successive fields. A lone "-" marks an empty field.
std::vector<double> numbers(std::istringstream& in) {
    std::vector<double> result;
    for (std::string word; in >> word && word != "|" && word != "->";) {
        if (word != "-") {
            result.push_back(parseHex(word));
        }
    }
    return result;
}

struct Outcome {
    std::string result;  // true, false or the name of the floating-point error
    std::vector<double> x;
};

Outcome solve(const std::string& method, int n, double precision, int count,
              const std::vector<double>& flat, const std::vector<double>& rhs,
              const std::vector<double>& start) {
    TMatrix a;
    TVector b, x;
    for (int i = 1; i <= n; ++i) {
        b[i] = rhs[i - 1];
        x[i] = start.empty() ? 0.0 : start[i - 1];
        for (int j = 1; j <= n; ++j) {
            // The file lists the matrix row by row from index 0, while the solvers count from 1:
            // for n = 3, a(2, 3) is flat[1 * 3 + 2] = flat[5].
            a(i, j) = flat[(i - 1) * n + (j - 1)];
        }
    }
    try {
        bool ok = false;
        if (method == "gauss") {
            ok = SolveGauss(n, a, b, x);
        } else if (method == "seidel") {
            ok = SolveSeidel(n, a, b, x, precision);
        } else {
            ok = SolveIteration(n, a, b, x, precision, count);
        }
        if (!ok) {
            // The values of x are dropped here, even those simple iteration leaves from its last
            // pass, so a line that expects false must list none.
            return {"false", {}};
        }
        return {"true", std::vector<double>(x.values.begin(), x.values.begin() + n)};
    } catch (const rtl::EInvalidOp&) {
        return {"EInvalidOp", {}};
    } catch (const rtl::EZeroDivide&) {
        return {"EZeroDivide", {}};
    } catch (const rtl::EOverflow&) {
        return {"EOverflow", {}};
    }
}

// Rationals have no signed zero, so the model cannot tell -0.0 from +0.0 (nor can the
// display, which shows both as 0); every other bit counts.
std::vector<std::uint64_t> bits(const std::vector<double>& values) {
    std::vector<std::uint64_t> result;
    for (double v : values) {
        result.push_back(rtl::BitCast<std::uint64_t>(v == 0 ? 0.0 : v));
    }
    return result;
}

// A case line reads: method, n, precision, count, bar, matrix, bar, right sides, bar, start,
// arrow, expected result, expected x. The fields are taken from one stream, so the reads below
// must keep that order.
TEST(ExactModel, SolversAgreeToTheBit) {
    std::ifstream file(TETROLIN_TEST_DATA "/solver_cases.txt");
    ASSERT_TRUE(file) << "missing case file";
    int cases = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream in(line);
        std::string method, precision, bar;
        int n = 0, count = 0;
        in >> method >> n >> precision >> count >> bar;
        // A zero precision is written as a bare "0", without the prefix parseHex cuts off.
        const double eps = precision == "0" ? 0.0 : parseHex(precision);
        const std::vector<double> flat = numbers(in);
        const std::vector<double> rhs = numbers(in);
        const std::vector<double> start = numbers(in);
        std::string expected;
        in >> expected;
        const std::vector<double> expectedX = numbers(in);
        const Outcome actual = solve(method, n, eps, count, flat, rhs, start);
        EXPECT_EQ(actual.result, expected) << line;
        EXPECT_EQ(bits(actual.x), bits(expectedX)) << line;
        ++cases;
    }
    // Without this, a file with no cases in it would pass.
    EXPECT_GT(cases, 0);
}

}  // namespace
}  // namespace solvers
