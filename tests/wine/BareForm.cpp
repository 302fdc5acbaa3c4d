// The yardstick for the start-up under Wine: a bare Win32 program of the window that
// TetrolinA shows, as its user sees it, read from the form's definition, and no window
// layer, no solver: the same eighteen native controls and styles, the same texts, the
// font found, narrowed and drawn by the back end's own code, the layout at the scale the
// font asks for, the same icon and, through the same resource script, the same manifest.

// Before windows.h, whose macros would rename their declarations.
#include "MainUnit/MainUnit.h"
#include "bench/yardstick/FontChoice.h"
#include "platform/vcl/Geometry.h"
#include "platform/vcl/win32/FormWindow.h"
#include "platform/vcl/win32/WideText.h"

namespace {

// Set while wWinMain creates the controls, before the form is shown, so it is filled by the time
// the form gets the focus.
HWND firstButton = nullptr;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFOCUS:
            // The frame itself has no use for the keyboard, so it passes the focus on.
            SetFocus(firstButton);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"TForm1";
    RegisterClassExW(&windowClass);
    const vcl::FormDefinition definition = Form1Definition(solvers::systemA());
    const vcl::ChosenFont chosen =
        yardstick::ProgramsFont<vcl::win32::HasFace, vcl::win32::GdiFontMetrics>(definition);
    const vcl::win32::FormFont font(chosen.font);
    const std::wstring caption = vcl::win32::Widen(definition.caption);
    HWND form = CreateWindowExW(
        0, L"TForm1", caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, definition.left,
        definition.top, vcl::Scaled(definition.width, chosen.scale),
        vcl::Scaled(definition.height, chosen.scale), nullptr, nullptr, instance, nullptr);
    int id = 1;
    for (const vcl::ControlDefinition& c : definition.controls) {
        const bool edit = c.type == vcl::ControlClass::Edit;
        const bool button = c.type == vcl::ControlClass::Button;
        const DWORD style = WS_CHILD | WS_VISIBLE |
                            (edit     ? WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP
                             : button ? BS_PUSHBUTTON | WS_TABSTOP
                                      : SS_LEFT | SS_NOPREFIX);
        const vcl::TRect r = vcl::Scaled({c.left, c.top, c.width, c.height}, chosen.scale);
        HWND control = CreateWindowExW(
            edit ? WS_EX_CLIENTEDGE : 0,
            edit     ? L"EDIT"
            : button ? L"BUTTON"
                     : L"STATIC",
            vcl::win32::Widen(c.text).c_str(), style, r.left, r.top, r.width, r.height, form,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.handle()), FALSE);
        if (button && !firstButton) {
            firstButton = control;
        }
    }
    ShowWindow(form, show);
    UpdateWindow(form);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(form, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
