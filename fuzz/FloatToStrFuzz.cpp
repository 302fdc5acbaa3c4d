// Any double: at most 7 significant digits, readable again to a value that shows the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/rtl/NumberText.h"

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
    if (shown.size() > 15 || digits > 7 ||
        rtl::FloatToStr(rtl::StrToFloat(shown, settings), settings) != shown) {
        std::abort();
    }
    return 0;
}
