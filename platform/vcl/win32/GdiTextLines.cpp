#include "platform/vcl/win32/GdiTextLines.h"

#include <algorithm>
#include <climits>

#include "platform/vcl/win32/WideText.h"

namespace vcl::win32 {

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

int GdiTextLines::Fitting(std::u16string_view text) const {
    const int size = static_cast<int>(std::min(text.size(), std::size_t{INT_MAX}));
    int fit = 0;
    SIZE extent{};
    if (!GetTextExtentExPointW(dc_, AsWide(text).data(), size, width_, &fit, nullptr, &extent)) {
        return size;
    }
    return fit;
}

}  // namespace vcl::win32
