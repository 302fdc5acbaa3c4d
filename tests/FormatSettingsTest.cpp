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

}  // namespace
}  // namespace rtl
