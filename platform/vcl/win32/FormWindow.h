#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/FormDefinition.h"
#include "platform/vcl/Native.h"
#include "platform/vcl/win32/Win32.h"
#include "platform/vcl/win32/Win32Controls.h"

namespace vcl::win32 {

// Whether the system finds `family` itself, at the designed `height`, not a substitute,
// with a glyph for every character of `texts`.
bool HasFace(const std::string& family, int height, const std::string& texts);

// A font as GDI measures it on the screen; its steps of width are pixels of its average
// character width.
class GdiFontMetrics : public native::FontMetrics {
public:
    GdiFontMetrics(const std::string& family, int height);
    ~GdiFontMetrics() override;
    GdiFontMetrics(const GdiFontMetrics&) = delete;
    GdiFontMetrics& operator=(const GdiFontMetrics&) = delete;

    int TextHeight() const override { return metrics_.tmHeight; }
    int NormalWidth() const override { return metrics_.tmAveCharWidth; }
    int TextWidth(const std::string& text, int width) const override;
    int InkWidth(const std::string& text, int width) const override;
    bool Bitmap() const override;

private:
    HFONT at(int width) const;

    std::wstring face_;
    int height_;
    HDC screen_;
    HFONT normal_;
    TEXTMETRICW metrics_{};
    // The narrowed font last measured: a form's labels are measured at one width in turn.
    mutable HFONT narrowed_ = nullptr;
    mutable int narrowedWidth_ = 0;
};

// The font a form's controls show.
class FormFont {
public:
    explicit FormFont(const native::FormFont& font);
    ~FormFont();
    FormFont(const FormFont&) = delete;
    FormFont& operator=(const FormFont&) = delete;

    HFONT handle() const { return font_; }

private:
    HFONT font_;
};

// The top-level window of a form: window class "T" and the form's name, its outer frame
// where the definition puts it, moved just enough to lie in the work area.
class FormWindow : public native::Window {
public:
    // `settingsChanged` is called when the system reports new regional settings.
    FormWindow(const FormDefinition& definition, TRect outer, const native::FormFont& font,
               std::function<void()> settingsChanged);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    std::string Caption() const override;
    std::unique_ptr<native::Label> AddLabel(const std::string& name, TRect bounds,
                                            const std::string& caption) override;
    std::unique_ptr<native::Button> AddButton(const std::string& name, TRect bounds,
                                              const std::string& caption) override;
    std::unique_ptr<native::Edit> AddEdit(const std::string& name, TRect bounds,
                                          const std::string& text) override;
    void SetTabOrder(const std::vector<native::Control*>& order) override;
    void Show() override;

    HWND handle() const { return window_; }
    // Closing this window ends the message loop.
    void EndsTheProgram() { main_ = true; }
    // Enter and keypad Enter press the focused button and nothing else: true where the
    // key was one of them, pressed in this window.
    bool PressFocusedButton(const MSG& message);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    HWND addChild(const wchar_t* windowClass, const std::wstring& text, DWORD style,
                  DWORD extendedStyle, TRect bounds);

    FormFont font_;
    std::function<void()> settingsChanged_;
    HWND window_ = nullptr;
    ControlRegistry controls_;
    int count_ = 0;
    // The control that gets the focus back when the window is activated again.
    HWND focus_ = nullptr;
    bool main_ = false;
};

}  // namespace vcl::win32
