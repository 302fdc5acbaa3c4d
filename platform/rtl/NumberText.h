#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/FormatSettings.h"

namespace rtl {

// The general number format: 7 significant digits, rounded half away from zero from
// the exact binary value; fixed notation from 1E-04 up to below 1E07, otherwise
// scientific with at least two exponent digits ("1E07", "1.5E-10"). Either zero is "0";
// infinities and NaN are "INF", "-INF" and "NAN". No thousands separator.
std::string FloatToStr(double value, const TFormatSettings& settings);

// Reads a decimal number: spaces, a sign, digits with at most one decimal separator
// (exactly settings.decimalSeparator), an exponent, spaces. The value is rounded to the
// nearest double. Throws EConvertError for any other text, for an exponent of 5000 or
// more ("1e-5000" too) and for a magnitude beyond the extended range, EOverflow for one
// beyond the double range but within it. Other values below the double range become
// denormals or zero without an error.
double StrToFloat(std::string_view text, const TFormatSettings& settings);

// Reads a 32-bit integer: spaces, a sign, then decimal digits or a hexadecimal number
// after "$", "x", "X", "0x" or "0X", and nothing after it. Hexadecimal takes at most 8
// significant digits as a two's-complement pattern. Throws EConvertError otherwise.
int StrToInt(std::string_view text);

}  // namespace rtl
