#include "platform/vcl/win32/Win32Dialogs.h"

#include <algorithm>
#include <vector>

#include "platform/vcl/DialogText.h"
#include "platform/vcl/win32/GdiTextLines.h"
#include "platform/vcl/win32/WideText.h"
#include "platform/vcl/win32/Win32.h"

namespace vcl::win32 {

namespace {

// The width of the text field of the system's box, in dialog units: 176 under Wine, more
// on Windows, which sizes the box to the text up to a part of the screen.
constexpr int kBoxTextUnits = 176;
// What the average character width of a font is taken over, as dialog units are.
constexpr wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// What of `text` the box shows: the text as it is where it fits the work area, for the box
// to wrap; else lines half the work area wide in the message font, as many as the work
// area holds beside the box's title bar, margins and button.
std::wstring shownText(const std::string& text, HWND owner) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
    }
    const RECT& work = monitor.rcWork;

    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW measured{};
    GetTextMetricsW(dc, &measured);
    SIZE alphabet{};
    GetTextExtentPoint32W(dc, kAlphabet, 52, &alphabet);
    SelectObject(dc, previous);
    DeleteDC(dc);

    // Half the work area wide, but no wider than the box wraps its text itself: it would
    // break the lines again and grow past the screen.
    const int averageWidth = (alphabet.cx / 26 + 1) / 2;
    const int width = std::min(static_cast<int>(work.right - work.left) / 2,
                               MulDiv(kBoxTextUnits, averageWidth, 4));
    const int line = std::max(1, static_cast<int>(measured.tmHeight));
    // The frame and title bar, the margins above and below the text (a line each) and
    // the strip of the button (four lines).
    const int frame =
        2 * (GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER)) +
        GetSystemMetrics(SM_CYCAPTION);
    const int maxLines =
        LinesThatFit(static_cast<int>(work.bottom - work.top), frame + 6 * line, line, line);
    std::wstring shown;
    {
        const GdiTextLines lines(font, width);
        shown = AsWide(LayOutDialogText(AsUtf16(Widen(text)), lines, maxLines).shown);
    }
    DeleteObject(font);
    return shown;
}

// The owner, first in `disabled`, is left to the box, which enables it again before it
// goes, so that the owner is what becomes active then.
BOOL CALLBACK disableOther(HWND window, LPARAM context) {
    auto& disabled = *reinterpret_cast<std::vector<HWND>*>(context);
    if (IsWindowVisible(window) && window != disabled.front() && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        disabled.push_back(window);
    }
    return TRUE;
}

// The dialog manager presses the box's OK on every WM_KEYDOWN of Enter, its repeats too:
// a key held since it pressed the form's button, or held after the press that closed the
// box, would close it or open the next. A repeat never reaches the box's dialog manager.
LRESULT CALLBACK noRepeats(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && message &&
        (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN ||
         message->message == WM_CHAR) &&
        (message->lParam & (1 << 30)) != 0) {
        return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The box belongs to the active window, which it disables as long as it is open; the
// thread's other windows are disabled too, so that none takes input meanwhile. The front
// has disabled the buttons and fields, and gives the focus back.
void showBox(const std::string& title, const std::string& text, UINT icon) {
    const HWND owner = GetActiveWindow();
    const std::wstring shown = shownText(text, owner);
    std::vector<HWND> disabled{owner};
    if (owner) {
        EnumThreadWindows(GetCurrentThreadId(), disableOther, reinterpret_cast<LPARAM>(&disabled));
    }
    HHOOK hook = SetWindowsHookExW(WH_MSGFILTER, noRepeats, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, shown.c_str(), Widen(title).c_str(),
                MB_OK | icon | (owner ? MB_APPLMODAL : MB_TASKMODAL));
    if (hook) {
        UnhookWindowsHookEx(hook);
    }
    for (std::size_t i = disabled.size(); i-- > 1;) {
        EnableWindow(disabled[i], TRUE);
    }
}

}  // namespace

void Win32Dialogs::ShowMessage(const std::string& title, const std::string& text,
                               TBoxClosed closed) {
    showBox(title, text, 0);
    closed();
}

void Win32Dialogs::ShowError(const std::string& title, const std::string& text, TBoxClosed closed) {
    showBox(title, text, MB_ICONERROR);
    closed();
}

}  // namespace vcl::win32
