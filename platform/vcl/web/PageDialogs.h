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

class WebToolkit;

// The dialogs as modal <dialog> elements. A page cannot wait: a call returns once its
// dialog is open, the program's handler ends, and the browser's loop runs the dialog,
// which reports its closing through the toolkit.
class PageDialogs : public TDialogs {
public:
    explicit PageDialogs(WebToolkit& toolkit) : toolkit_(toolkit) {}
    void ShowMessage(const std::string& title, const std::string& text, TBoxClosed closed) override;
    void ShowError(const std::string& title, const std::string& text, TBoxClosed closed) override;

private:
    void show(const std::string& title, const std::string& text, bool error, TBoxClosed closed);

    WebToolkit& toolkit_;
};

}  // namespace vcl::web
