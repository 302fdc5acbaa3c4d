/*
 * Breaks a text into lines by running it through a Qt text layout that is never drawn, and hands
 * back each line as a start and a length in UTF-16 units.
 */
#include "platform/vcl/qt/QtTextLines.h"

#include <QFontMetrics>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace vcl::qt {

// A width below 1 becomes 1.
QtTextLines::QtTextLines(const QFont& font, int width) : font_(font), width_(std::max(width, 1)) {}

std::vector<TTextLines::Line> QtTextLines::LayOut(std::u16string_view text, int limit) const {
    QTextLayout layout(
        QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())),
        font_);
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
        // Qt fits characters into a line only once its width is set, so start and length are read
        // after this.
        line.setLineWidth(width_);
        lines.push_back({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    return lines;
}

int QtTextLines::CharactersPerLine() const {
    // A width of 300 and an average of 7 give 42; the divisor is at least 1, so a font that
    // measures 0 cannot divide by zero.
    return width_ / std::max(1, QFontMetrics(font_).averageCharWidth());
}

}  // namespace vcl::qt
