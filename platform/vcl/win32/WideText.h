#pragma once

#include <string>
#include <string_view>

#include "platform/vcl/win32/Win32.h"

namespace vcl::win32 {

// The program's texts are UTF-8; the system's W functions take UTF-16. Ill-formed input
// becomes U+FFFD, as everywhere in the system.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// A wchar_t is UTF-16 on Windows: the window layer's UTF-16 texts are the same bytes.
inline std::u16string_view AsUtf16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}
inline std::wstring_view AsWide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

// The text of a window, whatever its length.
std::wstring WindowText(HWND window);

}  // namespace vcl::win32
