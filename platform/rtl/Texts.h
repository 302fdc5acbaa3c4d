#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rtl {

// Lower-cases UTF-8 text the way the user's locale does.
using LowerCase = std::function<std::string(std::string_view)>;

// The application title from the program file's full path: the name after the last
// "/" (on Windows the last "/" or backslash), cut at its first ".", every character but
// the first lower-cased.
std::string ApplicationTitle(std::string_view programPath, const LowerCase& lowerCase);

// The text of the error box: the message, with a period added when its last character
// lies above "." (0x2E); any byte of a multi-byte UTF-8 character does.
std::string ErrorBoxText(std::string_view message);

}  // namespace rtl
