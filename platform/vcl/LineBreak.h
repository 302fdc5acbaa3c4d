#pragma once

#include <QChar>
#include <QString>
#include <algorithm>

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

// What a single-line field takes of a text put into it.
inline QString FirstLine(const QString& text) {
    return text.left(std::find_if(text.cbegin(), text.cend(), IsLineBreak) - text.cbegin());
}

}  // namespace vcl
