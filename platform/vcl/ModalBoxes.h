#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/vcl/Dialogs.h"

namespace vcl {

// Every box of the program, the message dialog and the error box, is shown through this,
// so it knows when one is open. While one is, no command may start. The box's modality
// refuses only the input that the window system delivers; a press that comes another
// way (a screen reader's action, a posted message) is refused here, where TButton asks
// Open(). The dialogs behind it show the buttons and fields disabled meanwhile.
class TModalBoxes : public TDialogs {
public:
    explicit TModalBoxes(std::unique_ptr<TDialogs> shown) : shown_(std::move(shown)) {}

    // The dialogs that show the boxes: the toolkit's, or a test's own.
    void setShown(std::unique_ptr<TDialogs> shown) { shown_ = std::move(shown); }
    bool Open() const { return open_ > 0; }

    void ShowMessage(const std::string& title, const std::string& text) override;
    void ShowError(const std::string& title, const std::string& text) override;

private:
    std::unique_ptr<TDialogs> shown_;
    int open_ = 0;
};

}  // namespace vcl
