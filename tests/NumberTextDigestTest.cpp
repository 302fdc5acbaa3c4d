#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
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

// A text of `length` characters drawn from `alphabet`.
std::string randomText(std::mt19937_64& random, std::string_view alphabet, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += alphabet[random() % alphabet.size()];
    }
    return text;
}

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

// The texts that every build gives, digested: std::mt19937_64's raw numbers are the same
// everywhere (no distribution is used), so the generated set is too.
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

    std::mt19937_64 random(1);
    for (int i = 0; i < 60000; ++i) {
        double v = 0;
        switch (i % 3) {
            case 0:
                v = BitCast<double>(static_cast<std::uint64_t>(random()));
                break;
            case 1:
                v = static_cast<double>(random() % 1000000000) /
                    static_cast<double>(std::uint64_t{1} << (random() % 40));
                break;
            default: {
                const std::string text = std::to_string(random() % 1000000000) + "e" +
                                         std::to_string(static_cast<int>(random() % 600) - 300);
                v = ReadDecimal(text).value_or(0);
                break;
            }
        }
        if (random() % 2 != 0) {
            v = -v;
        }
        digest.add(FloatToStr(v, point));
        digest.add(FloatToStr(v, comma));
    }

    random.seed(2);
    for (int i = 0; i < 60000; ++i) {
        std::string text;
        if (i % 2 == 0) {
            text = randomText(random, " +-0123456789.,eE", random() % 12);
        } else {
            text = std::string(random() % 3, ' ') + std::string(random() % 2 ? "-" : "") +
                   randomText(random, "0123456789", random() % 13) +
                   std::string(random() % 4 ? "." : ",") +
                   randomText(random, "0123456789", random() % 13) + "e" +
                   std::to_string(static_cast<int>(random() % 10201) - 5100);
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
            text = randomText(random, " +-0123456789$xXabcdefABCDEF", random() % 10);
        } else {
            const char* const prefixes[] = {"", "", "$", "x", "0x", "0X"};
            const char* const prefix = prefixes[random() % 6];
            text = std::string(random() % 2 ? "-" : "") + prefix +
                   randomText(random, *prefix ? "0123456789abcdefABCDEF" : "0123456789",
                              1 + random() % 12);
        }
        digest.add(outcome([&] { return std::to_string(StrToInt(text)); }));
    }
    return digest.value();
}

// The digest of the build that made tests/data: a build whose texts differ in any of the
// set, however little, fails here. Where the texts are meant to change, the new digest
// is the one this prints.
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
