#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "platform/rtl/FormatSettings.h"

namespace rtl {
namespace {

// A locale's separator is used only where it is one character; the application falls
// back on "." for anything else.
TEST(TSeparator, HoldsExactlyOneCharacter) {
    const struct {
        std::string_view text;
        bool accepted;
    } cases[] = {
        {",", true},          {"\u066B", true},  // the Arabic decimal separator, two bytes
        {"\u2019", true},                        // three bytes
        {"\U0001D7CE", true},                    // outside the BMP, four bytes
        {"", false},          {"..", false},    {"'.", false},
        {"\u066B.", false},   {"\xD9", false},  // a lead byte without its continuation
        {"\x80", false},                        // a continuation byte alone
        {"\xC0\xAE", false},                    // an overlong "."
    };
    for (const auto& c : cases) {
        const std::optional<TSeparator> separator = TSeparator::FromText(c.text);
        ASSERT_EQ(separator.has_value(), c.accepted) << c.text;
        if (separator) {
            EXPECT_EQ(separator->text(), c.text);
        }
    }
}

// A text starts with a separator only with all of its bytes; copyTo writes exactly them.
TEST(TSeparator, StartsATextWithAllItsBytes) {
    const struct {
        std::string_view separator;
        std::string_view text;
        bool starts;
    } cases[] = {
        {".", ".5", true},
        {".", "5.", false},
        {".", "", false},
        {"\u066B", "\u066B5", true},
        {"\u066B", "\u066B", true},
        {"\u066B", "\xD9", false},     // the lead byte alone
        {"\u066B", "\u06605", false},  // the same lead byte, another character
        {"\U0001D7CE", "\U0001D7CE1", true},
        {"\U0001D7CE", "\U0001D7CF1", false},  // all but the last byte
    };
    for (const auto& c : cases) {
        const TSeparator separator = TSeparator::FromText(c.separator).value();
        EXPECT_EQ(separator.isPrefixOf(c.text), c.starts) << c.separator << " " << c.text;
        EXPECT_EQ(separator.text(), c.separator);
        char out[8] = "xxxxxxx";
        const char* end = separator.copyTo(out);
        EXPECT_EQ(std::string_view(out, end - out), c.separator);
    }
}

}  // namespace
}  // namespace rtl
