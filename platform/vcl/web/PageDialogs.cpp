#include "platform/vcl/web/PageDialogs.h"

#include <algorithm>
#include <utility>

#include "platform/vcl/web/Page.h"
#include "platform/vcl/web/WebToolkit.h"

namespace vcl::web {

PageTextLines::PageTextLines(int width, int averageWidth)
    : width_(std::max(width, 1)), averageWidth_(std::max(averageWidth, 1)) {}

int PageTextLines::CharactersPerLine() const {
    return width_ / averageWidth_;
}

int PageTextLines::Fitting(std::u16string_view text) const {
    return page::Fitting(text, width_);
}

void PageDialogs::show(const std::string& title, const std::string& text, bool error,
                       TBoxClosed closed) {
    const page::DialogArea area = page::MeasureDialogArea(error);
    const PageTextLines lines(area.width, area.averageWidth);
    const DialogText laidOut = LayOutDialogText(
        page::Utf16(text), lines, LinesThatFit(area.available, area.besides, area.line, area.line));
    page::ShowDialog(title, laidOut.shown, laidOut.spoken, error,
                     toolkit_.OpenBox(std::move(closed)));
}

void PageDialogs::ShowMessage(const std::string& title, const std::string& text,
                              TBoxClosed closed) {
    show(title, text, false, std::move(closed));
}

void PageDialogs::ShowError(const std::string& title, const std::string& text, TBoxClosed closed) {
    show(title, text, true, std::move(closed));
}

}  // namespace vcl::web
