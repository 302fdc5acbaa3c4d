#pragma once

#include <functional>
#include <string>

namespace vcl {

// What a box calls once it is closed, however it is closed.
using TBoxClosed = std::function<void()>;

// The seam through which every modal dialog of the program is shown: the toolkit's own
// boxes, or a test's. The application shows them through TModalBoxes, which keeps the
// program's rule while one is open; these only show them. A toolkit whose boxes run a
// modal loop calls `closed` before it returns; one that cannot block (the page) returns
// once the box is open and calls `closed` later, from its own event loop.
class TDialogs {
public:
    virtual ~TDialogs() = default;

    // The standard message dialog: no icon, one "OK" button that Enter and Esc press,
    // modal, centred on the screen. `text` is shown whole where it fits the screen.
    virtual void ShowMessage(const std::string& title, const std::string& text,
                             TBoxClosed closed) = 0;

    // The error box: the error icon and one OK button like the message dialog's, modal to
    // the whole program. A `text` too long for the screen loses its middle to "…" on the
    // screen, never here.
    virtual void ShowError(const std::string& title, const std::string& text,
                           TBoxClosed closed) = 0;
};

}  // namespace vcl
