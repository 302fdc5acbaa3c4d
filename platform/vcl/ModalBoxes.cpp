#include "platform/vcl/ModalBoxes.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vcl {

void TModalBoxes::ShowMessage(const std::string& title, const std::string& text) {
    show([&](TBoxClosed closed) { shown_->ShowMessage(title, text, std::move(closed)); });
}

void TModalBoxes::ShowError(const std::string& title, const std::string& text) {
    show([&](TBoxClosed closed) { shown_->ShowError(title, text, std::move(closed)); });
}

// A box counts as open until it says it is closed, once, or until its showing fails.
template <class Show>
void TModalBoxes::show(Show&& show) {
    opened();
    auto done = std::make_shared<bool>(false);
    TBoxClosed closing = [this, done] {
        if (!*done) {
            *done = true;
            closed();
        }
    };
    try {
        show(closing);
    } catch (...) {
        closing();
        throw;
    }
}

// The focus is noted before the controls go: a disabled control loses it.
void TModalBoxes::opened() {
    if (open_++ > 0) {
        return;
    }
    const auto focused = std::find_if(controls_.begin(), controls_.end(),
                                      [](const native::Focusable* c) { return c->HasFocus(); });
    returnTo_ = focused == controls_.end() ? nullptr : *focused;
    for (native::Focusable* control : controls_) {
        control->SetEnabled(false);
    }
}

void TModalBoxes::closed() {
    if (--open_ > 0) {
        return;
    }
    for (native::Focusable* control : controls_) {
        control->SetEnabled(true);
    }
    if (native::Focusable* focus = std::exchange(returnTo_, nullptr)) {
        focus->SetFocus();
    }
}

void TModalBoxes::Add(native::Focusable& control) {
    controls_.push_back(&control);
    if (Open()) {
        control.SetEnabled(false);
    }
}

void TModalBoxes::Remove(native::Focusable& control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
    if (returnTo_ == &control) {
        returnTo_ = nullptr;
    }
}

}  // namespace vcl
