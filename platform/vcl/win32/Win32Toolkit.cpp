#include "platform/vcl/win32/Win32Toolkit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/vcl/win32/FormWindow.h"
#include "platform/vcl/win32/UserLocale.h"
#include "platform/vcl/win32/WideText.h"
#include "platform/vcl/win32/Win32.h"
#include "platform/vcl/win32/Win32Dialogs.h"

namespace vcl {

std::unique_ptr<native::Toolkit> native::StartToolkit(const char*) {
    return std::make_unique<win32::Win32Toolkit>();
}

namespace win32 {

Win32Toolkit::Win32Toolkit() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;
    if (!InitCommonControlsEx(&controls)) {
        std::fputs("cannot open a window: the common controls do not start\n", stderr);
        std::exit(1);
    }
}

std::string Win32Toolkit::ProgramPath() const {
    // The path may be longer than MAX_PATH: the buffer grows until it holds it.
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path that does not fit returns the full buffer size, so only a smaller length is
        // complete: 260 characters grow to 520. A failed call returns 0 and gives an empty path.
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string Win32Toolkit::LowerCase(std::string_view text) const {
    return UserLowerCase(text);
}

rtl::TFormatSettings Win32Toolkit::ReadFormatSettings() const {
    return UserFormatSettings();
}

void Win32Toolkit::SetOnSettingsChange(std::function<void()> changed) {
    settingsChanged_ = std::move(changed);
}

std::unique_ptr<TDialogs> Win32Toolkit::CreateDialogs() {
    return std::make_unique<Win32Dialogs>();
}

bool Win32Toolkit::HasFontFamily(const std::string& family, int height,
                                 const std::string& texts) const {
    return HasFace(family, height, texts);
}

std::unique_ptr<native::FontMetrics> Win32Toolkit::MeasureFont(const std::string& family,
                                                               int height) {
    return std::make_unique<GdiFontMetrics>(family, height);
}

std::unique_ptr<native::Window> Win32Toolkit::CreateWindow(const FormDefinition& definition,
                                                           TRect outer,
                                                           const native::FormFont& font) {
    return std::make_unique<FormWindow>(definition, outer, font, [this] {
        if (settingsChanged_) {
            settingsChanged_();
        }
    });
}

void Win32Toolkit::ReleaseMouseCapture() {
    ReleaseCapture();
}

// A desktop names the running program by its window: the title is not shown apart.
void Win32Toolkit::Run(native::Window& main, const std::function<const std::string&()>&) {
    auto& window = static_cast<FormWindow&>(main);
    window.EndsTheProgram();
    window.Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab and Shift+Tab go through the dialog manager; Enter does not, see
        // PressFocusedButton.
        if (window.PressFocusedButton(message) ||
            (window.handle() && IsDialogMessageW(window.handle(), &message))) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace win32
}  // namespace vcl
