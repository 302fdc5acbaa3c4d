#pragma once

#include <string>
#include <string_view>

#include "platform/rtl/FormatSettings.h"

namespace vcl::win32 {

// The decimal separator of the user's default locale, read anew on each call.
rtl::TFormatSettings UserFormatSettings();
// `text` lower-cased by the rules of the user's default locale.
std::string UserLowerCase(std::string_view text);

}  // namespace vcl::win32
