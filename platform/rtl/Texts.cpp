#include "platform/rtl/Texts.h"

#include <filesystem>

namespace rtl {

namespace {

// Length of the UTF-8 sequence that starts with this byte; 1 for a stray byte.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) {
        return 4;
    }
    if (lead >= 0xE0 && lead < 0xF0) {
        return 3;
    }
    if (lead >= 0xC0 && lead < 0xE0) {
        return 2;
    }
    return 1;
}

}  // namespace

std::string ApplicationTitle(std::string_view programPath, const LowerCase& lowerCase) {
    // "/" everywhere; on Windows a backslash as well.
    const char separators[] = {'/', static_cast<char>(std::filesystem::path::preferred_separator),
                               '\0'};
    std::string_view name = programPath.substr(programPath.find_last_of(separators) + 1);
    name = name.substr(0, name.find('.'));
    if (name.empty()) {
        return {};
    }
    const std::size_t first = std::min(sequenceLength(name.front()), name.size());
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
