#pragma once

#include <string>

namespace rtl {

// The number-format settings every conversion between text and number uses. The
// application owns one, read from the user's locale; tests make their own.
struct TFormatSettings {
    // One character, UTF-8 encoded: the only separator the conversions write and accept.
    std::string decimalSeparator = ".";
    // Read with the rest of the settings; no conversion of this program uses it.
    std::string thousandSeparator = ",";
};

}  // namespace rtl
