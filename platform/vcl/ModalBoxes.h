#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Native.h"

namespace vcl {

// Every box of the program, the message dialog and the error box, is shown through this,
// which keeps the rule while one is open, for every toolkit alike. No command may start:
// the box's modality refuses only the input that the window system delivers, and a press
// that comes another way (a screen reader's action, a posted message, a page's script) is
// refused here, where TButton asks Open(). The controls that take the focus, the buttons
// and fields of every form, are disabled and say so; the labels stay as they are,
// readable. Once the last box is closed they are enabled again and the focus goes back
// where it was.
class TModalBoxes {
public:
    explicit TModalBoxes(std::unique_ptr<TDialogs> shown) : shown_(std::move(shown)) {}
    TModalBoxes(const TModalBoxes&) = delete;
    TModalBoxes& operator=(const TModalBoxes&) = delete;

    // The dialogs that show the boxes: the toolkit's, or a test's own.
    void setShown(std::unique_ptr<TDialogs> shown) { shown_ = std::move(shown); }
    bool Open() const { return open_ > 0; }

    // Return once the box is shown: when it is closed, or, where the toolkit cannot wait,
    // as soon as it is open.
    void ShowMessage(const std::string& title, const std::string& text);
    void ShowError(const std::string& title, const std::string& text);

    // A form's control that takes the focus, for as long as it lives.
    void Add(native::Focusable& control);
    void Remove(native::Focusable& control);

private:
    template <class Show>
    void show(Show&& show);
    void opened();
    void closed();

    std::unique_ptr<TDialogs> shown_;
    std::vector<native::Focusable*> controls_;
    native::Focusable* returnTo_ = nullptr;
    int open_ = 0;
};

}  // namespace vcl
