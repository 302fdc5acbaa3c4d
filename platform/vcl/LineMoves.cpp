#include "platform/vcl/LineMoves.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <string_view>

namespace vcl {

namespace {

// The blanks and punctuation that Qt's field moves over word by word: any space, of any
// width; the control characters and the object replacement character it shows as blanks
// count as blanks.
bool isBlank(QChar c) {
    return c.isSpace() || c.unicode() < 0x20 || c == QChar::ObjectReplacementCharacter;
}

bool isWordSeparator(QChar c) {
    static constexpr std::string_view separators = ".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\";
    static constexpr auto table = [] {
        std::array<bool, 128> table{};
        for (const char s : separators) {
            table[static_cast<unsigned char>(s)] = true;
        }
        return table;
    }();
    return c.unicode() < table.size() && table[c.unicode()];
}

}  // namespace

// Only the neighbourhood is looked at, widened until the range lies inside, however many
// accents the character carries.
std::pair<int, int> GraphemeAround(const QString& text, int at) {
    const int size = static_cast<int>(text.size());
    for (int reach = 32;; reach *= 2) {
        const int from = std::max(0, at - reach);
        const int to = std::min(size, at + reach + 1);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from,
                                   to - from);
        finder.setPosition(at - from);
        const qsizetype start = finder.isAtBoundary() ? at - from : finder.toPreviousBoundary();
        finder.setPosition(at - from);
        const qsizetype found = finder.toNextBoundary();
        const qsizetype end = found < 0 ? to - from : found;
        if ((start > 0 || from == 0) && (end < to - from || to == size)) {
            return {from + static_cast<int>(start), from + static_cast<int>(end)};
        }
    }
}

int NextGrapheme(const QString& text, int at) {
    return at >= text.size() ? static_cast<int>(text.size()) : GraphemeAround(text, at).second;
}

int PreviousGrapheme(const QString& text, int at) {
    return at <= 0 ? 0 : GraphemeAround(text, at - 1).first;
}

int NextWord(const QString& text, int at) {
    const int size = static_cast<int>(text.size());
    if (at >= size) {
        return at;
    }
    if (isWordSeparator(text[at])) {
        while (++at < size && isWordSeparator(text[at])) {
        }
    } else {
        while (at < size && !isBlank(text[at]) && !isWordSeparator(text[at])) {
            ++at;
        }
    }
    while (at < size && isBlank(text[at])) {
        ++at;
    }
    return at;
}

int PreviousWord(const QString& text, int at) {
    while (at > 0 && isBlank(text[at - 1])) {
        --at;
    }
    if (at > 0 && isWordSeparator(text[at - 1])) {
        while (--at > 0 && isWordSeparator(text[at - 1])) {
        }
    } else {
        while (at > 0 && !isBlank(text[at - 1]) && !isWordSeparator(text[at - 1])) {
            --at;
        }
    }
    return at;
}

}  // namespace vcl
