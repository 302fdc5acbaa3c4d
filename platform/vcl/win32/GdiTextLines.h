#pragma once

#include "platform/vcl/DialogText.h"
#include "platform/vcl/win32/Win32.h"

namespace vcl::win32 {

// The lines of a dialog's text as GDI measures them in `font`, `width` pixels wide.
class GdiTextLines : public TTextLines {
public:
    GdiTextLines(HFONT font, int width);
    ~GdiTextLines() override;
    GdiTextLines(const GdiTextLines&) = delete;
    GdiTextLines& operator=(const GdiTextLines&) = delete;

    std::vector<Line> LayOut(std::u16string_view text, int limit) const override;
    int CharactersPerLine() const override;

private:
    // How many characters from the start of `text` fit the width.
    int fitting(std::u16string_view text) const;

    HDC dc_;
    HGDIOBJ previous_;
    int width_;
    int averageWidth_;
};

}  // namespace vcl::win32
