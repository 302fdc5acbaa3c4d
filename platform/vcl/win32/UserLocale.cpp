#include "platform/vcl/win32/UserLocale.h"

#include "platform/vcl/win32/WideText.h"
#include "platform/vcl/win32/Win32.h"

namespace vcl::win32 {

namespace {

// The first character of a locale item, where it is a single character: a buffer of two
// holds it and its terminator, and a longer item fails to fit.
rtl::TSeparator separator(LCTYPE item, rtl::TSeparator fallback) {
    wchar_t buffer[2] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, buffer, 2) == 0) {
        return fallback;
    }
    return rtl::TSeparator::FromText(Narrow({buffer, 1})).value_or(fallback);
}

}  // namespace

rtl::TFormatSettings UserFormatSettings() {
    return {.decimalSeparator = separator(LOCALE_SDECIMAL, '.')};
}

std::string UserLowerCase(std::string_view text) {
    const std::wstring wide = Widen(text);
    if (wide.empty()) {
        return std::string(text);
    }
    const int size = static_cast<int>(wide.size());
    const int length = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_LOWERCASE, wide.data(), size,
                                     nullptr, 0, nullptr, nullptr, 0);
    if (length <= 0) {
        return std::string(text);
    }
    std::wstring lower(static_cast<std::size_t>(length), L'\0');
    LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_LOWERCASE, wide.data(), size, lower.data(),
                  length, nullptr, nullptr, 0);
    return Narrow(lower);
}

}  // namespace vcl::win32
