#include "platform/vcl/win32/Win32Controls.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/vcl/LineBreak.h"
#include "platform/vcl/win32/Boundary.h"
#include "platform/vcl/win32/WideText.h"

namespace vcl::win32 {

namespace {

class Label : public native::Label, public Win32Control {
public:
    // Made with `text`, which it is sized to.
    Label(HWND handle, ControlRegistry& registry, const std::wstring& text)
        : Win32Control(handle), registry_(registry) {
        fitText(text);
    }
    std::string Caption() const override { return Narrow(WindowText(handle())); }
    void SetCaption(const std::string& caption) override {
        // Sized first and painted whole after: the control paints its new text at once,
        // and painted in its old size it left a seam in the text.
        const std::wstring text = Widen(caption);
        fitText(text);
        SetWindowTextW(handle(), text.c_str());
        InvalidateRect(handle(), nullptr, TRUE);
    }
    void SetFocusControl(native::Control& control) override {
        registry_.prompts[HandleOf(control)].push_back(handle());
    }

private:
    // As large as its text in its own font, but never past the window's right edge, where
    // a text too long is cut; an empty text keeps the height of a line. Measured on a
    // memory device context: the window's own would be fetched from the window system for
    // every label.
    void fitText(const std::wstring& text) {
        HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0)));
        RECT bounds{};
        const std::wstring measured = text.empty() ? L" " : text;
        DrawTextW(dc, measured.c_str(), static_cast<int>(measured.size()), &bounds,
                  DT_CALCRECT | DT_LEFT | DT_NOPREFIX | DT_EXPANDTABS);
        SelectObject(dc, previous);
        DeleteDC(dc);
        RECT window{};
        RECT place{};
        GetClientRect(GetParent(handle()), &window);
        GetWindowRect(handle(), &place);
        MapWindowPoints(nullptr, GetParent(handle()), reinterpret_cast<POINT*>(&place), 2);
        const LONG width = std::min(bounds.right, std::max(LONG{0}, window.right - place.left));
        SetWindowPos(handle(), nullptr, 0, 0, text.empty() ? 0 : width, bounds.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    ControlRegistry& registry_;
};

// The first line of what the clipboard holds as text, in place of the selection.
void pasteFirstLine(HWND edit) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(edit)) {
        return;
    }
    std::wstring line;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            const std::size_t size = wcsnlen(text, GlobalSize(data) / sizeof(wchar_t));
            line = AsWide(FirstLine(AsUtf16({text, size})));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
}

constexpr UINT_PTR kFirstLineOnly = 1;

// Gaining or losing the focus, the native field invalidates its whole window for its
// frame, and each paint of it analyses and draws its whole line again, which held back
// the box of a click on a button for seconds over a long text. What changes is drawn: the
// frame at once, the text only where a selection shows or hides.
LRESULT focusChanged(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    HRGN pending = CreateRectRgn(0, 0, 0, 0);
    const int before = GetUpdateRgn(edit, pending, FALSE);
    const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool selectionChanges =
        start != end && (GetWindowLongW(edit, GWL_STYLE) & ES_NOHIDESEL) == 0;
    if (!selectionChanges) {
        // The frame's invalidation too: a paint that draws nothing still analyses the
        // whole line. What was to be painted before still is.
        RedrawWindow(edit, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME | RDW_NOCHILDREN);
        SendMessageW(edit, WM_NCPAINT, 1, 0);
        if (before != NULLREGION && before != ERROR) {
            InvalidateRgn(edit, pending, TRUE);
        }
    }
    DeleteObject(pending);
    return result;
}

// The native single-line field keeps line breaks given to it through EM_REPLACESEL and
// pasted: every way in for text is cut at its first line here.
LRESULT CALLBACK firstLineOnly(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    return Guarded<LRESULT>([&]() -> LRESULT {
        switch (message) {
            case WM_SETTEXT:
            case EM_REPLACESEL:
                if (lParam != 0) {
                    const std::wstring_view text(reinterpret_cast<const wchar_t*>(lParam));
                    const std::u16string_view first = FirstLine(AsUtf16(text));
                    if (first.size() != text.size()) {
                        const std::wstring kept(AsWide(first));
                        return DefSubclassProc(edit, message, wParam,
                                               reinterpret_cast<LPARAM>(kept.c_str()));
                    }
                }
                break;
            case WM_CHAR:
                if (IsLineBreak(static_cast<char16_t>(wParam))) {
                    return 0;
                }
                break;
            case WM_PASTE:
                pasteFirstLine(edit);
                return 0;
            case WM_SETFOCUS:
            case WM_KILLFOCUS:
                return focusChanged(edit, message, wParam, lParam);
            case WM_ENABLE:
                // Disabled or enabled again around a box, the field says so, as its window
                // is; the native field would draw its whole line again for it, before the
                // box opened and after it closed. It looks as it did.
                return 0;
            case WM_NCDESTROY:
                RemoveWindowSubclass(edit, firstLineOnly, kFirstLineOnly);
                break;
            default:
                break;
        }
        return DefSubclassProc(edit, message, wParam, lParam);
    });
}

class Edit : public Win32Focusable<native::Edit> {
public:
    explicit Edit(HWND handle) : Win32Focusable(handle) {
        // 0 lifts the native limit of 32,767 characters to the largest there is.
        SendMessageW(handle, EM_LIMITTEXT, 0, 0);
        SetWindowSubclass(handle, firstLineOnly, kFirstLineOnly, 0);
    }
    ~Edit() override { RemoveWindowSubclass(handle(), firstLineOnly, kFirstLineOnly); }
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

    std::string Text() const override { return Narrow(WindowText(handle())); }
    void SetText(const std::string& text) override {
        SetWindowTextW(handle(), Widen(text).c_str());
    }
};

}  // namespace

Win32Button::Win32Button(HWND handle, ControlRegistry& registry)
    : Win32Focusable(handle), registry_(registry) {
    registry_.buttons[handle] = this;
}

Win32Button::~Win32Button() {
    registry_.buttons.erase(handle());
}

std::string Win32Button::Caption() const {
    return Narrow(WindowText(handle()));
}

void Win32Button::SetCaption(const std::string& caption) {
    SetWindowTextW(handle(), Widen(caption).c_str());
}

void Win32Button::Press() const {
    if (pressed_) {
        pressed_();
    }
}

std::unique_ptr<native::Label> MakeLabel(HWND handle, ControlRegistry& registry,
                                         const std::wstring& text) {
    return std::make_unique<Label>(handle, registry, text);
}

std::unique_ptr<Win32Button> MakeButton(HWND handle, ControlRegistry& registry) {
    return std::make_unique<Win32Button>(handle, registry);
}

std::unique_ptr<native::Edit> MakeEdit(HWND handle) {
    return std::make_unique<Edit>(handle);
}

HWND HandleOf(native::Control& control) {
    return dynamic_cast<Win32Control&>(control).handle();
}

}  // namespace vcl::win32
