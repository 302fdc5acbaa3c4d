#include "platform/vcl/DialogText.h"

#include <QFont>
#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <climits>
#include <vector>

#include "platform/vcl/LineBreak.h"

namespace vcl {

namespace {

constexpr QChar kEllipsis(0x2026);

struct Line {
    int start, length;
};

// The lines of `text`, at most `limit` of them.
std::vector<Line> layOut(const QString& text, const QFont& font, int width, int limit) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<Line> lines;
    layout.beginLayout();
    while (static_cast<int>(lines.size()) < limit) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        lines.push_back({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    return lines;
}

DialogText joined(const QString& text, const std::vector<Line>& lines) {
    DialogText result;
    for (const Line& line : lines) {
        QString piece = text.mid(line.start, line.length);
        result.spoken += piece;
        while (!piece.isEmpty() &&
               (piece.back() == QChar::LineSeparator || piece.back().isSpace())) {
            piece.chop(1);
        }
        if (&line != &lines.front()) {
            result.shown += u'\n';
        }
        result.shown += piece;
    }
    result.spoken.replace(QChar::LineSeparator, u'\n');
    return result;
}

}  // namespace

DialogText LayOutDialogText(const QString& text, const QFont& font, int width, int maxLines) {
    width = std::max(width, 1);
    maxLines = std::max(maxLines, 1);
    // The text's own breaks, "\r\n" as one, become the break QTextLayout keeps.
    QString flowing = text;
    flowing.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    std::replace_if(flowing.begin(), flowing.end(), IsLineBreak, QChar::LineSeparator);

    // Pieces from the two ends that lay out into more lines than are allowed, begun at
    // twice what average characters need and doubled until they serve: a long text is
    // never laid out whole.
    const qsizetype perLine =
        std::max(1, width / std::max(1, QFontMetrics(font).averageCharWidth()));
    const qsizetype start = 2 * perLine * (maxLines + 1);
    QString head;
    std::vector<Line> headLines;
    for (qsizetype size = start;; size *= 2) {
        head = flowing.left(size);
        headLines = layOut(head, font, width, maxLines + 1);
        if (static_cast<int>(headLines.size()) > maxLines || head.size() == flowing.size()) {
            break;
        }
    }
    if (head.size() == flowing.size() && static_cast<int>(headLines.size()) <= maxLines) {
        return joined(flowing, headLines);
    }
    // The first lines, "…", then the last lines; fewer of them until it all fits.
    int fromHead = std::min<int>((maxLines + 1) / 2, static_cast<int>(headLines.size()));
    // The tail is laid out whole, so it is only as long as the lines the head leaves need.
    const int tailNeeds = maxLines - fromHead;
    QString tail;
    std::vector<Line> tailLines;  // the first may begin inside a line: it is never shown
    for (qsizetype size = 2 * perLine * (tailNeeds + 1);; size *= 2) {
        tail = flowing.right(size);
        tailLines = layOut(tail, font, width, INT_MAX);
        if (static_cast<int>(tailLines.size()) > tailNeeds || tail.size() == flowing.size()) {
            break;
        }
    }
    int fromTail = std::min<int>(tailNeeds, static_cast<int>(tailLines.size()));
    while (true) {
        const int headEnd =
            fromHead > 0 ? headLines[fromHead - 1].start + headLines[fromHead - 1].length : 0;
        const int tailStart = fromTail > 0 ? tailLines[tailLines.size() - fromTail].start
                                           : static_cast<int>(tail.size());
        QString shown = head.left(headEnd);
        while (!shown.isEmpty() && shown.back() == QChar::LineSeparator) {
            shown.chop(1);
        }
        shown += kEllipsis;
        shown += tail.mid(tailStart);
        const std::vector<Line> lines = layOut(shown, font, width, maxLines + 1);
        if (static_cast<int>(lines.size()) <= maxLines || (fromHead == 0 && fromTail == 0)) {
            return joined(shown, lines);
        }
        // Take a line from whichever end has more.
        (fromTail >= fromHead ? fromTail : fromHead) -= 1;
    }
}

}  // namespace vcl
