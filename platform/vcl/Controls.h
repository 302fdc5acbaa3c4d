#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/Native.h"

namespace vcl {

class TErrorReport;
class TModalBoxes;

class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler; the argument is the object that fired the event.
using TNotifyEvent = std::function<void(TObject* sender)>;

// A control placed on a form, in front of the toolkit's own, which the form's window owns.
class TControl : public TObject {
public:
    TControl(std::string name, native::Control& native) : name_(std::move(name)), native_(native) {}
    const std::string& Name() const { return name_; }
    // The toolkit's control, for the back end's own code and tests.
    native::Control& Native() const { return native_; }

private:
    std::string name_;
    native::Control& native_;
};

// A label sizes itself to its text and never takes the focus.
class TLabel : public TControl {
public:
    TLabel(std::string name, std::unique_ptr<native::Label> label);
    std::string Caption() const { return label_->Caption(); }
    void setCaption(const std::string& caption) { label_->SetCaption(caption); }
    // The control a screen reader names by this label's text.
    void setFocusControl(TControl& control) { label_->SetFocusControl(control.Native()); }

private:
    std::unique_ptr<native::Label> label_;
};

// A plain push button: neither the default nor the cancel button. When it has the focus,
// Space, Enter and keypad Enter press it.
class TButton : public TControl {
public:
    TButton(std::string name, std::unique_ptr<native::Button> button);
    std::string Caption() const { return button_->Caption(); }
    void setCaption(const std::string& caption) { button_->SetCaption(caption); }
    // Fires OnClick, as a click with the mouse or a key does.
    void Click() { button_->Click(); }
    // Exceptions that leave the handler go to `report`. While one of `boxes` is open a
    // press does nothing: commands run one at a time.
    void setOnClick(TErrorReport& report, const TModalBoxes& boxes, TNotifyEvent handler);

private:
    std::unique_ptr<native::Button> button_;
};

// A single-line bordered edit field that selects its whole text when entered by keyboard.
// Of text with line breaks, pasted or set, it keeps the first line only.
class TEdit : public TControl {
public:
    TEdit(std::string name, std::unique_ptr<native::Edit> edit);
    std::string Text() const { return edit_->Text(); }
    void setText(const std::string& text) { edit_->SetText(text); }

private:
    std::unique_ptr<native::Edit> edit_;
};

}  // namespace vcl
