// Any double: at most 7 significant digits, the value of its exact digits rounded half
// away from zero, readable again to a value that shows the same.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/rtl/NumberText.h"

namespace {

// The exact digits of |value| (glibc's printf writes them all), rounded to 7 by hand and
// read back by strtod.
double sevenDigits(double value) {
    char exact[800];
    std::snprintf(exact, sizeof exact, "%.780e", std::fabs(value));
    std::string digits = std::string(1, exact[0]) + std::string(exact + 2, exact + 8);
    int exponent = std::atoi(std::strchr(exact, 'e') + 1);
    if (exact[8] >= '5') {
        int i = 6;
        while (i >= 0 && digits[i] == '9') {
            digits[i--] = '0';
        }
        if (i < 0) {
            digits[0] = '1';
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    const std::string text = digits + "e" + std::to_string(exponent - 6);
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double) + 1) {
        return 0;
    }
    double value = 0;
    std::memcpy(&value, data + 1, sizeof value);
    rtl::TFormatSettings settings;
    settings.decimalSeparator = data[0] % 2 ? ',' : '.';
    const std::string shown = rtl::FloatToStr(value, settings);
    if (!std::isfinite(value)) {
        return 0;
    }
    int digits = 0;  // significant: leading zeros do not count
    for (std::size_t i = 0; i < shown.size() && shown[i] != 'E'; ++i) {
        const bool digit = shown[i] >= '0' && shown[i] <= '9';
        digits += digit && (digits > 0 || shown[i] != '0');
    }
    std::string point = shown;
    std::replace(point.begin(), point.end(), ',', '.');
    if (std::strtod(point.c_str(), nullptr) != std::copysign(sevenDigits(value), value) ||
        shown.size() > 15 || digits > 7 ||
        rtl::FloatToStr(rtl::StrToFloat(shown, settings), settings) != shown) {
        std::abort();
    }
    return 0;
}
