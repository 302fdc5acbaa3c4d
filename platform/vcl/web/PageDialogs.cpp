#include "platform/vcl/web/PageDialogs.h"

#include <algorithm>

#include "platform/vcl/web/Page.h"

namespace vcl::web {

namespace {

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

int PageTextLines::Fitting(std::u16string_view text) const {
    return page::Fitting(text, width_);
}

void PageDialogs::ShowMessage(const std::string& title, const std::string& text) {
    show(title, text, false);
}

void PageDialogs::ShowError(const std::string& title, const std::string& text) {
    show(title, text, true);
}

}  // namespace vcl::web
