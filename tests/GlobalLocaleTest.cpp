#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/rtl/NumberText.h"

namespace rtl {
namespace {

// The C library's global locale set to one whose numbers use ","; whatever it was comes
// back however the test ends.
class CommaCLocale : public testing::Test {
protected:
    void SetUp() override {
        saved_ = std::setlocale(LC_ALL, nullptr);
#ifdef TETROLIN_TEST_LOCALES
        // The test's own locale, so that the machine's make no difference.
        setenv("LOCPATH", TETROLIN_TEST_LOCALES, 1);
#endif
        // The C library's names for German in Germany, on Linux and on Windows.
        const char* const names[] = {"de_DE.UTF-8", "German_Germany.1252", "de-DE"};
        if (std::none_of(std::begin(names), std::end(names),
                         [](const char* name) { return std::setlocale(LC_ALL, name); })) {
            GTEST_SKIP() << "no German locale for the C library";
        }
        // A C library may take the name and keep "." (musl, emscripten's): with nothing to
        // tell the separators apart, the test could not fail.
        if (std::string_view(std::localeconv()->decimal_point) != ",") {
            GTEST_SKIP() << "the C library's German locale writes \""
                         << std::localeconv()->decimal_point << "\"";
        }
    }
    void TearDown() override {
        std::setlocale(LC_ALL, saved_.c_str());
#ifdef TETROLIN_TEST_LOCALES
        unsetenv("LOCPATH");
#endif
    }

private:
    std::string saved_;
};

// Qt sets the global locale from the user's: the number texts follow only the separator
// they are given, never the C library's.
TEST_F(CommaCLocale, NumberTextsFollowOnlyTheirOwnSeparator) {
    TFormatSettings point;
    point.decimalSeparator = TSeparator::FromText(".").value();
    EXPECT_EQ(FloatToStr(0.5, point), "0.5");
    EXPECT_EQ(FloatToStr(-1.25e-10, point), "-1.25E-10");
    EXPECT_EQ(StrToFloat("0.5", point), 0.5);
    EXPECT_EQ(StrToFloat(" 2.5e3 ", point), 2500.0);
    EXPECT_EQ(StrToInt("1000"), 1000);
}

}  // namespace
}  // namespace rtl
