#pragma once

#include <algorithm>
#include <string_view>

namespace vcl {

// The characters that end a line of text: "\n", "\v", "\f", "\r", next line (U+0085),
// line separator (U+2028) and paragraph separator (U+2029).
inline bool IsLineBreak(char16_t c) {
    switch (c) {
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case 0x0085:
        case 0x2028:
        case 0x2029:
            return true;
        default:
            return false;
    }
}

// What a single-line field takes of a text put into it.
inline std::u16string_view FirstLine(std::u16string_view text) {
    return text.substr(0, static_cast<std::size_t>(
                              std::find_if(text.begin(), text.end(), IsLineBreak) - text.begin()));
}

}  // namespace vcl
