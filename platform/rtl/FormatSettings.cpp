#include "platform/rtl/FormatSettings.h"

#include <algorithm>

#include "platform/rtl/Utf8.h"

namespace rtl {

std::optional<TSeparator> TSeparator::FromText(std::string_view utf8) {
    const std::size_t length = Utf8CharacterLength(utf8);
    if (length == 0 || length != utf8.size()) {
        return std::nullopt;
    }
    TSeparator separator;
    std::copy(utf8.begin(), utf8.end(), separator.bytes_.begin());
    separator.size_ = static_cast<std::uint8_t>(length);
    return separator;
}

}  // namespace rtl
