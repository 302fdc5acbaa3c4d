#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/FormatSettings.h"

namespace vcl::qt {

// The number-format settings of the user's locale as the C library would choose it for
// numbers (LC_ALL, LC_NUMERIC, LANG), read anew on each call: the C library's own where
// it has that locale installed, so numbers look as in the user's other programs, and
// Qt's locale data where it has not. A separator of more than one character falls back
// on "." and ",".
rtl::TFormatSettings UserFormatSettings();

// Lower-cases UTF-8 text as the user's locale does, Cyrillic and all: by the C library
// where it has that locale installed, by Qt's rules where not; the locale as the C library
// would choose it for characters (LC_ALL, LC_CTYPE, LANG).
std::string UserLowerCase(std::string_view text);

}  // namespace vcl::qt
