#include "platform/vcl/web/PageDialogs.h"

#include <algorithm>

#include "platform/vcl/web/Page.h"

namespace vcl::web {

namespace {

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

void show(const std::string& title, const std::string& text, bool error) {
    const page::DialogArea area = page::MeasureDialogArea(error);
    const PageTextLines lines(area.width, area.averageWidth);
    const DialogText laidOut = LayOutDialogText(
        page::Utf16(text), lines, LinesThatFit(area.available, area.besides, area.line, area.line));
    page::ShowDialog(title, laidOut.shown, laidOut.spoken, error);
}

}  // namespace

PageTextLines::PageTextLines(int width, int averageWidth)
    : width_(std::max(width, 1)), averageWidth_(std::max(averageWidth, 1)) {}

int PageTextLines::CharactersPerLine() const {
    return width_ / averageWidth_;
}

std::vector<TTextLines::Line> PageTextLines::LayOut(std::u16string_view text, int limit) const {
    std::vector<Line> lines;
    const std::size_t size = text.size();
    std::size_t start = 0;
    // Only a piece a line could hold is measured, so a long paragraph costs no more than
    // its lines.
    const std::size_t piece = 4 * static_cast<std::size_t>(CharactersPerLine()) + 64;
    while (static_cast<int>(lines.size()) < limit && start < size) {
        const std::size_t separator = std::min(text.find(kLineSeparator, start), size);
        std::size_t fit = start;
        for (std::size_t measured = piece;; measured *= 2) {
            const std::size_t length = std::min(measured, separator - start);
            fit =
                start + static_cast<std::size_t>(page::Fitting(text.substr(start, length), width_));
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

void PageDialogs::ShowMessage(const std::string& title, const std::string& text) {
    show(title, text, false);
}

void PageDialogs::ShowError(const std::string& title, const std::string& text) {
    show(title, text, true);
}

}  // namespace vcl::web
