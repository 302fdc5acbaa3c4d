#include "platform/vcl/win32/GdiTextLines.h"

#include <algorithm>
#include <climits>

#include "platform/vcl/win32/WideText.h"

namespace vcl::win32 {

namespace {

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

GdiTextLines::GdiTextLines(HFONT font, int width)
    : dc_(CreateCompatibleDC(nullptr)),
      previous_(SelectObject(dc_, font)),
      width_(std::max(width, 1)) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    averageWidth_ = std::max(1, static_cast<int>(metrics.tmAveCharWidth));
}

GdiTextLines::~GdiTextLines() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
}

int GdiTextLines::CharactersPerLine() const {
    return width_ / averageWidth_;
}

int GdiTextLines::fitting(std::u16string_view text) const {
    // Only a piece a line could hold is measured, so a long paragraph costs no more than
    // its lines; a piece that fits whole is doubled.
    for (std::size_t piece = 4 * static_cast<std::size_t>(CharactersPerLine()) + 64;; piece *= 2) {
        const std::size_t size = std::min({piece, text.size(), std::size_t{INT_MAX}});
        int fit = 0;
        SIZE extent{};
        if (!GetTextExtentExPointW(dc_, AsWide(text).data(), static_cast<int>(size), width_, &fit,
                                   nullptr, &extent)) {
            return static_cast<int>(size);
        }
        if (static_cast<std::size_t>(fit) < size || size == text.size()) {
            return fit;
        }
    }
}

std::vector<TTextLines::Line> GdiTextLines::LayOut(std::u16string_view text, int limit) const {
    std::vector<Line> lines;
    const std::size_t size = text.size();
    std::size_t start = 0;
    while (static_cast<int>(lines.size()) < limit && start < size) {
        const std::size_t separator = std::min(text.find(kLineSeparator, start), size);
        const std::size_t fit =
            start + static_cast<std::size_t>(fitting(text.substr(start, separator - start)));
        std::size_t end;
        if (fit >= separator) {
            // The paragraph's rest fits; its separator ends the line.
            end = std::min(separator + 1, size);
        } else {
            // The last space that fits breaks the line, and the spaces after it hang
            // past the edge; a word wider than the line breaks where the width ends.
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

}  // namespace vcl::win32
