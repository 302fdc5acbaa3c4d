#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/vcl/Native.h"
#include "platform/vcl/win32/Win32.h"

namespace vcl::win32 {

class Win32Button;

// What a window keeps of its controls beyond their handles.
struct ControlRegistry {
    // The buttons by their handle: WM_COMMAND and the Enter key press them.
    std::map<HWND, Win32Button*> buttons;
    // The labels that are the prompt of a control, which stand right before it in the
    // z-order, where screen readers look for its name.
    std::map<HWND, std::vector<HWND>> prompts;
};

// The native child window behind each control; its parent owns and destroys it.
class Win32Control {
public:
    explicit Win32Control(HWND handle) : handle_(handle) {}
    HWND handle() const { return handle_; }

private:
    HWND handle_;
};

// What the front asks of a control that takes the focus, on its child window.
template <class Native>
class Win32Focusable : public Native, public Win32Control {
public:
    using Win32Control::Win32Control;
    void SetEnabled(bool enabled) override { EnableWindow(handle(), enabled ? TRUE : FALSE); }
    bool HasFocus() const override { return GetFocus() == handle(); }
    void SetFocus() override {
        SetActiveWindow(GetAncestor(handle(), GA_ROOT));
        ::SetFocus(handle());
    }
};

class Win32Button : public Win32Focusable<native::Button> {
public:
    Win32Button(HWND handle, ControlRegistry& registry);
    ~Win32Button() override;
    Win32Button(const Win32Button&) = delete;
    Win32Button& operator=(const Win32Button&) = delete;

    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    void Click() override { Press(); }
    void SetOnClick(std::function<void()> pressed) override { pressed_ = std::move(pressed); }
    void Press() const;

private:
    ControlRegistry& registry_;
    std::function<void()> pressed_;
};

// Each control wraps a child window made for it: a STATIC, a BUTTON, an EDIT. A label is
// sized to `text`, the text it was made with.
std::unique_ptr<native::Label> MakeLabel(HWND handle, ControlRegistry& registry,
                                         const std::wstring& text);
std::unique_ptr<Win32Button> MakeButton(HWND handle, ControlRegistry& registry);
std::unique_ptr<native::Edit> MakeEdit(HWND handle);

// The child window of a control made here.
HWND HandleOf(native::Control& control);

}  // namespace vcl::win32
