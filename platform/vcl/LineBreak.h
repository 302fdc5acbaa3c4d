#pragma once

#include <QChar>

namespace vcl {

// The characters that end a line of text: "\n", "\v", "\f", "\r", next line (U+0085),
// line separator (U+2028) and paragraph separator (U+2029).
inline bool IsLineBreak(QChar c) {
    switch (c.unicode()) {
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

}  // namespace vcl
