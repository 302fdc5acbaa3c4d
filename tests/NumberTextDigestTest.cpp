#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/rtl/CharConv.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"

namespace rtl {
namespace {

// FNV-1a, 64 bits, over texts each closed by a byte no text holds.
class Digest {
public:
    void add(std::string_view text) {
        for (const char c : text) {
            mix(static_cast<unsigned char>(c));
        }
        mix(0xFF);
    }
    std::uint64_t value() const { return hash_; }

private:
    void mix(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= 1099511628211u;
    }
    std::uint64_t hash_ = 14695981039346656037u;
};

template <class Convert>
std::string outcome(Convert convert) {
    try {
        return convert();
    } catch (const EConvertError& e) {
        return "C " + e.message();
    } catch (const EOverflow&) {
        return "O";
    }
}

// SplitMix64: a generator written out, the same everywhere and in
// tests/tools/number_text_digest.py.
class SplitMix64 {
public:
    std::uint64_t operator()() {
        state_ += 0x9E3779B97F4A7C15u;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    void seed(std::uint64_t seed) { state_ = seed; }

private:
    std::uint64_t state_ = 0;
};

// The texts that every build gives, digested; tests/tools/number_text_digest.py computes
// the same digest with the exact model of the number texts, which wrote
// tests/data/number_texts.digest.
// - FloatToStr, under "." and ",", of 60000 doubles of seed 1: random bit patterns, small
//   integers over powers of two (exact halves among them), and decimals of up to 9 digits
//   read back (values near a half of the seventh digit);
// - StrToFloat, under "." and ",", of 60000 texts of seed 2: characters of the grammar in
//   any order, and well-formed numbers of up to 25 digits with exponents to +-5100;
// - StrToInt of 30000 texts of seed 3: characters of both grammars in any order, and
//   numbers of up to 12 digits, decimal or after a hexadecimal prefix.
// Each value goes in as its bits, each error as its kind and message.
std::uint64_t numberTextDigest() {
    const TFormatSettings point;
    TFormatSettings comma;
    comma.decimalSeparator = ',';
    Digest digest;
    // One number at a time, each in a statement of its own: the order in which the
    // operands of one expression are evaluated differs between compilers.
    SplitMix64 random;
    const auto next = [&random](std::uint64_t below) { return random() % below; };
    const auto randomText = [&next](std::string_view alphabet, std::uint64_t length) {
        std::string text;
        for (std::uint64_t i = 0; i < length; ++i) {
            text += alphabet[next(alphabet.size())];
        }
        return text;
    };

    random.seed(1);
    for (int i = 0; i < 60000; ++i) {
        double v = 0;
        if (i % 3 == 0) {
            v = BitCast<double>(static_cast<std::uint64_t>(random()));
        } else if (i % 3 == 1) {
            const auto numerator = static_cast<double>(next(1000000000));
            v = numerator / static_cast<double>(std::uint64_t{1} << next(40));
        } else {
            std::string text = std::to_string(next(1000000000)) + "e";
            text += std::to_string(static_cast<int>(next(600)) - 300);
            v = ReadDecimal(text).value_or(0);
        }
        if (next(2) != 0) {
            v = -v;
        }
        digest.add(FloatToStr(v, point));
        digest.add(FloatToStr(v, comma));
    }

    random.seed(2);
    for (int i = 0; i < 60000; ++i) {
        std::string text;
        if (i % 2 == 0) {
            text = randomText(" +-0123456789.,eE", next(12));
        } else {
            text = std::string(next(3), ' ');
            text += next(2) != 0 ? "-" : "";
            text += randomText("0123456789", next(13));
            text += next(4) != 0 ? "." : ",";
            text += randomText("0123456789", next(13));
            text += "e" + std::to_string(static_cast<int>(next(10201)) - 5100);
        }
        for (const TFormatSettings& settings : {point, comma}) {
            digest.add(outcome([&] {
                return std::to_string(BitCast<std::uint64_t>(StrToFloat(text, settings)));
            }));
        }
    }

    random.seed(3);
    for (int i = 0; i < 30000; ++i) {
        std::string text;
        if (i % 2 == 0) {
            text = randomText(" +-0123456789$xXabcdefABCDEF", next(10));
        } else {
            const char* const prefixes[] = {"", "", "$", "x", "0x", "0X"};
            text = next(2) != 0 ? "-" : "";
            const std::string prefix = prefixes[next(6)];
            text += prefix;
            text +=
                randomText(prefix.empty() ? "0123456789" : "0123456789abcdefABCDEF", 1 + next(12));
        }
        digest.add(outcome([&] { return std::to_string(StrToInt(text)); }));
    }
    return digest.value();
}

// A build whose texts differ from the exact model's in any of the set, however little,
// fails here.
TEST(NumberTexts, GiveTheRecordedTextsOnEveryBuild) {
    constexpr std::uint64_t recorded =
#include "tests/data/number_texts.digest"
        ;
    char shown[32];
    std::snprintf(shown, sizeof shown, "0x%016llx",
                  static_cast<unsigned long long>(numberTextDigest()));
    char expected[32];
    std::snprintf(expected, sizeof expected, "0x%016llx",
                  static_cast<unsigned long long>(recorded));
    EXPECT_STREQ(shown, expected);
}

}  // namespace
}  // namespace rtl
