#include "platform/vcl/DialogText.h"

#include <algorithm>
#include <climits>

#include "platform/vcl/LineBreak.h"

namespace vcl {

namespace {

constexpr char16_t kEllipsis = 0x2026;

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

using Line = TTextLines::Line;

DialogText joined(std::u16string_view text, const std::vector<Line>& lines) {
    DialogText result;
    for (const Line& line : lines) {
        std::u16string_view piece = text.substr(line.start, line.length);
        result.spoken += piece;
        while (!piece.empty() && (piece.back() == kLineSeparator || IsSpace(piece.back()))) {
            piece.remove_suffix(1);
        }
        if (&line != &lines.front()) {
            result.shown += u'\n';
        }
        result.shown += piece;
    }
    std::replace(result.spoken.begin(), result.spoken.end(), kLineSeparator, u'\n');
    return result;
}

// Whether a line ends inside a word: neither white space nor a hyphen ends it, and the
// next line goes on with the word.
bool breaksAWord(std::u16string_view text, const std::vector<Line>& lines) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.length == 0) {
            continue;
        }
        const char16_t last = text[line.start + line.length - 1];
        if (!IsSpace(last) && last != kLineSeparator && last != u'-' && last != 0x2010) {
            return true;
        }
    }
    return false;
}

std::u16string_view left(std::u16string_view text, std::size_t size) {
    return text.substr(0, std::min(size, text.size()));
}

std::u16string_view right(std::u16string_view text, std::size_t size) {
    return text.substr(text.size() - std::min(size, text.size()));
}

}  // namespace

std::vector<TTextLines::Line> TMeasuredLines::LayOut(std::u16string_view text, int limit) const {
    std::vector<Line> lines;
    const std::size_t size = text.size();
    std::size_t start = 0;
    // Only a piece a line could hold is measured, so a long paragraph costs no more than
    // its lines; a piece that fits whole is doubled.
    const std::size_t piece = 4 * static_cast<std::size_t>(std::max(1, CharactersPerLine())) + 64;
    while (static_cast<int>(lines.size()) < limit && start < size) {
        const std::size_t separator = std::min(text.find(kLineSeparator, start), size);
        std::size_t fit = start;
        for (std::size_t measured = piece;; measured *= 2) {
            const std::size_t length = std::min(measured, separator - start);
            fit = start + static_cast<std::size_t>(Fitting(text.substr(start, length)));
            if (fit < start + length || start + length == separator) {
                break;
            }
        }
        std::size_t end;
        if (fit >= separator) {
            // The paragraph's rest fits; its separator ends the line.
            end = std::min(separator + 1, size);
        } else {
            // The last space that fits breaks the line, and the spaces after it hang past
            // the edge; a word wider than the line breaks where the width ends.
            std::size_t space = fit;
            while (space > start && !IsSpace(text[space])) {
                --space;
            }
            if (IsSpace(text[space])) {
                end = space;
                while (end < separator && IsSpace(text[end])) {
                    ++end;
                }
            } else {
                end = std::max(fit, start + 1);
                if (end < separator && isHighSurrogate(text[end - 1])) {
                    end = end - 1 > start ? end - 1 : end + 1;
                }
            }
        }
        lines.push_back({static_cast<int>(start), static_cast<int>(end - start)});
        start = end;
    }
    // A separator at the very end leaves an empty last line, as in a text box.
    if (static_cast<int>(lines.size()) < limit && size > 0 && text.back() == kLineSeparator) {
        lines.push_back({static_cast<int>(size), 0});
    }
    return lines;
}

bool IsSpace(char16_t c) {
    switch (c) {
        case u'\t':
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case u' ':
        case 0x0085:
        case 0x00A0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

int DialogLineWidth(int wrap, int averageWidth, int available) {
    return std::max({1, wrap, std::min(kFewestCharactersPerLine * averageWidth, available)});
}

int LinesThatFit(int available, int besidesText, int lineHeight, int lineSpacing) {
    return std::max(1, (available - besidesText - lineHeight) / std::max(1, lineSpacing) + 1);
}

DialogText LayOutDialogText(std::u16string_view text, const TTextLines& lines, int maxLines) {
    maxLines = std::max(maxLines, 1);
    // The text's own breaks, "\r\n" as one, become the break every layout keeps.
    std::u16string flowing;
    flowing.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;
        }
        flowing += IsLineBreak(text[i]) ? kLineSeparator : text[i];
    }
    const std::u16string_view all = flowing;

    // Pieces from the two ends that lay out into more lines than are allowed, begun at
    // twice what average characters need and doubled until they serve: a long text is
    // never laid out whole.
    const std::size_t perLine = static_cast<std::size_t>(std::max(1, lines.CharactersPerLine()));
    std::u16string_view head;
    std::vector<Line> headLines;
    for (std::size_t size = 2 * perLine * (maxLines + 1);; size *= 2) {
        head = left(all, size);
        headLines = lines.LayOut(head, maxLines + 1);
        if (static_cast<int>(headLines.size()) > maxLines || head.size() == all.size()) {
            break;
        }
    }
    if (head.size() == all.size() && static_cast<int>(headLines.size()) <= maxLines) {
        if (!breaksAWord(all, headLines)) {
            DialogText whole = joined(all, headLines);
            whole.shown = text;
            return whole;
        }
        return joined(all, headLines);
    }
    // The first lines, "…", then the last lines; fewer of them until it all fits.
    int fromHead = std::min<int>((maxLines + 1) / 2, static_cast<int>(headLines.size()));
    // The tail is laid out whole, so it is only as long as the lines the head leaves need.
    const int tailNeeds = maxLines - fromHead;
    std::u16string_view tail;
    std::vector<Line> tailLines;  // the first may begin inside a line: it is never shown
    for (std::size_t size = 2 * perLine * (tailNeeds + 1);; size *= 2) {
        tail = right(all, size);
        tailLines = lines.LayOut(tail, INT_MAX);
        if (static_cast<int>(tailLines.size()) > tailNeeds || tail.size() == all.size()) {
            break;
        }
    }
    int fromTail = std::min<int>(tailNeeds, static_cast<int>(tailLines.size()));
    while (true) {
        const int headEnd =
            fromHead > 0 ? headLines[fromHead - 1].start + headLines[fromHead - 1].length : 0;
        const int tailStart = fromTail > 0 ? tailLines[tailLines.size() - fromTail].start
                                           : static_cast<int>(tail.size());
        std::u16string shown(head.substr(0, headEnd));
        while (!shown.empty() && shown.back() == kLineSeparator) {
            shown.pop_back();
        }
        shown += kEllipsis;
        shown += tail.substr(tailStart);
        const std::vector<Line> shownLines = lines.LayOut(shown, maxLines + 1);
        if (static_cast<int>(shownLines.size()) <= maxLines || (fromHead == 0 && fromTail == 0)) {
            return joined(shown, shownLines);
        }
        // Take a line from whichever end has more.
        (fromTail >= fromHead ? fromTail : fromHead) -= 1;
    }
}

}  // namespace vcl
