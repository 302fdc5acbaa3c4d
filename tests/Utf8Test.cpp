#include <gtest/gtest.h>

#include <string_view>

#include "platform/rtl/Utf8.h"

namespace rtl {
namespace {

// Well-formed characters at the edges of each length and of each lead byte's range of
// second bytes, and the malformed texts just beside them.
TEST(Utf8CharacterLength, OnlyWellFormedCharacters) {
    const struct {
        std::string_view text;
        std::size_t length;
    } cases[] = {
        {"", 0},
        {std::string_view("\0", 1), 1},
        {"a", 1},
        {"ab", 1},
        {"\x7F", 1},
        {"\x80", 0},  // a continuation byte alone
        {"\xBF", 0},
        {"\xC0\xAE", 0},  // an overlong "."
        {"\xC1\xBF", 0},
        {"\xC2\x80", 2},  // U+0080
        {"\xC2", 0},      // cut short
        {"\xC2"
         "a",
         0},  // no continuation
        {"\xD9\xAB"
         "5",
         2},              // U+066B, then a digit
        {"\xDF\xBF", 2},  // U+07FF
        {"\xDF\xC0", 0},
        {"\xE0\x9F\xBF", 0},  // overlong U+07FF
        {"\xE0\xA0\x80", 3},  // U+0800
        {"\xE2\x80\x99", 3},  // U+2019
        {"\xE2\x80", 0},
        {"\xE2\x80"
         "a",
         0},
        {"\xED\x9F\xBF", 3},      // U+D7FF
        {"\xED\xA0\x80", 0},      // the surrogate U+D800
        {"\xEE\x80\x80", 3},      // U+E000
        {"\xEF\xBF\xBF", 3},      // U+FFFF
        {"\xF0\x8F\xBF\xBF", 0},  // overlong U+FFFF
        {"\xF0\x90\x80\x80", 4},  // U+10000
        {"\xF0\x9D\x9F\x8E", 4},  // U+1D7CE
        {"\xF0\x9D\x9F", 0},
        {"\xF4\x8F\xBF\xBF", 4},  // U+10FFFF
        {"\xF4\x90\x80\x80", 0},  // beyond U+10FFFF
        {"\xF5\x80\x80\x80", 0},
        {"\xFF", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8CharacterLength(c.text), c.length) << testing::PrintToString(c.text);
    }
}

}  // namespace
}  // namespace rtl
