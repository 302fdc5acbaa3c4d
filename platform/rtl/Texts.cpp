#include "platform/rtl/Texts.h"

#include <algorithm>
#include <filesystem>

#include "platform/rtl/Utf8.h"

namespace rtl {

std::string ApplicationTitle(std::string_view programPath, const LowerCase& lowerCase) {
    // "/" everywhere; on Windows a backslash as well.
    const char separators[] = {'/', static_cast<char>(std::filesystem::path::preferred_separator),
                               '\0'};
    std::string_view name = programPath.substr(programPath.find_last_of(separators) + 1);
    name = name.substr(0, name.find('.'));
    if (name.empty()) {
        return {};
    }
    // The first character stays as it is; a byte that starts none stays alone.
    const std::size_t first = std::max<std::size_t>(Utf8CharacterLength(name), 1);
    return std::string(name.substr(0, first)) + lowerCase(name.substr(first));
}

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

}  // namespace rtl
