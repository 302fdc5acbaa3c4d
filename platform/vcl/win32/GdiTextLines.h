#pragma once

#include "platform/vcl/DialogText.h"
#include "platform/vcl/win32/Win32.h"

namespace vcl::win32 {

// The lines of a dialog's text as GDI measures them in `font`, `width` pixels wide.
class GdiTextLines : public TMeasuredLines {
public:
    GdiTextLines(HFONT font, int width);
    ~GdiTextLines() override;
    GdiTextLines(const GdiTextLines&) = delete;
    GdiTextLines& operator=(const GdiTextLines&) = delete;

    int CharactersPerLine() const override;

protected:
    int Fitting(std::u16string_view text) const override;

private:
    HDC dc_;
    HGDIOBJ previous_;
    int width_;
    int averageWidth_;
};

}  // namespace vcl::win32
