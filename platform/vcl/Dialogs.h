#pragma once

#include <string>

namespace vcl {

// The seam through which every modal dialog of the program is shown. The application
// owns one; tests put in their own to answer the dialogs without a modal loop. While a
// real one is open, the buttons and fields of the program's other windows are disabled,
// and say so; their labels stay as they are, readable.
class TDialogs {
public:
    virtual ~TDialogs() = default;

    // The standard message dialog: no icon, one "OK" button that Enter and Esc press,
    // modal, centred on the screen. Returns when it is closed. `text` is shown whole
    // where it fits the screen.
    virtual void ShowMessage(const std::string& title, const std::string& text) = 0;

    // The error box: the error icon and one OK button like the message dialog's, modal to
    // the whole program. The focus goes back where it was when the box is closed. A
    // `text` too long for the screen loses its middle to "…" on the screen, never here.
    virtual void ShowError(const std::string& title, const std::string& text) = 0;
};

}  // namespace vcl
