#pragma once

#include <cstddef>
#include <string_view>

namespace rtl {

// The length in bytes of the well-formed UTF-8 character that `text` starts with: 1 to 4;
// 0 where it starts with none (empty, a continuation byte, an overlong form, a surrogate,
// a code point beyond U+10FFFF, or a character cut short).
std::size_t Utf8CharacterLength(std::string_view text);

}  // namespace rtl
