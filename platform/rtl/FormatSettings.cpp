/*
 * Turns UTF-8 text into a separator by checking that its lead byte, size and continuation bytes
 * agree on one character.
 */
#include "platform/rtl/FormatSettings.h"

#include <algorithm>

namespace rtl {

std::optional<TSeparator> TSeparator::FromText(std::string_view utf8) {
    if (utf8.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(utf8.front());
    // 0 marks a byte that can start no character: 80 to C1, and F5 upwards.
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    const bool continued = std::all_of(utf8.begin() + 1, utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    });
    if (length == 0 || utf8.size() != length || !continued) {
        return std::nullopt;
    }
    TSeparator separator;
    // Bytes past the size stay zero; the defaulted == relies on that, as it compares all four.
    std::copy(utf8.begin(), utf8.end(), separator.bytes_.begin());
    separator.size_ = static_cast<std::uint8_t>(length);
    return separator;
}

}  // namespace rtl
