#pragma once

#include <string>

#include "platform/vcl/DialogText.h"
#include "platform/vcl/Dialogs.h"

namespace vcl::web {

// The lines of a dialog's text as the page's font measures them, `width` pixels wide.
class PageTextLines : public TMeasuredLines {
public:
    PageTextLines(int width, int averageWidth);
    int CharactersPerLine() const override;

protected:
    int Fitting(std::u16string_view text) const override;

private:
    int width_;
    int averageWidth_;
};

// The dialogs as modal <dialog> elements. The browser keeps the rest of the page inert
// while one is open, so a call returns once it is open: the program's handlers end with
// their dialog, and the browser's loop runs it.
class PageDialogs : public TDialogs {
public:
    void ShowMessage(const std::string& title, const std::string& text) override;
    void ShowError(const std::string& title, const std::string& text) override;
};

}  // namespace vcl::web
