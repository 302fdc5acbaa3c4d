#include "platform/vcl/ModalBoxes.h"

namespace vcl {

namespace {

// Counts a box as open for as long as it is shown, however its showing ends.
class Opened {
public:
    explicit Opened(int& open) : open_(open) { ++open_; }
    ~Opened() { --open_; }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

private:
    int& open_;
};

}  // namespace

void TModalBoxes::ShowMessage(const std::string& title, const std::string& text) {
    const Opened opened(open_);
    shown_->ShowMessage(title, text);
}

void TModalBoxes::ShowError(const std::string& title, const std::string& text) {
    const Opened opened(open_);
    shown_->ShowError(title, text);
}

}  // namespace vcl
