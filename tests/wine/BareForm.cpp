// The yardstick for the start-up under Wine: a bare Win32 program of the window that
// TetrolinA shows, as its user sees it, and no solver: the same eighteen native controls
// and styles, the same texts, the font of the same face found and narrowed the same way,
// the same icon and, through the same resource script, the same manifest.

// Before windows.h, whose macros would rename its declarations.
#include "platform/vcl/FontFit.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cmath>

namespace {

struct Item {
    const wchar_t* windowClass;
    int left, top, width, height;
    const wchar_t* text;
};

const Item kItems[] = {
    {L"STATIC", 16, 8, 100, 13, L"Система уравнений"},
    {L"STATIC", 16, 32, 237, 13, L"4,100*x1 + 0,100*x2 + 0,200*x3 + 0,200*x4 = 21,140"},
    {L"STATIC", 16, 48, 240, 13, L"0,300*x1 + 5,300*x2 + 0,900*x3 - 0,100*x4 = -17,820"},
    {L"STATIC", 16, 64, 243, 13, L"0,200*x1 + 0,300*x2 + 3,200*x3 + 0,200*x4 = 9,020"},
    {L"STATIC", 16, 80, 240, 13, L"0,100*x1 + 0,100*x2 + 0,200*x3 - 9,100*x4 = 17,080"},
    {L"STATIC", 16, 368, 23, 13, L"lblX1"},
    {L"STATIC", 16, 392, 23, 13, L"lblX2"},
    {L"STATIC", 16, 416, 23, 13, L"lblX3"},
    {L"STATIC", 16, 440, 23, 13, L"lblX4"},
    {L"STATIC", 16, 184, 224, 13, L"Точность вычислений по Зейделю(от 0 до 1)"},
    {L"STATIC", 16, 272, 259, 13, L"Точность вычислений методом итераций(от 0 до 1)"},
    {L"STATIC", 13, 320, 109, 13, L"Количество итераций"},
    {L"BUTTON", 16, 104, 161, 25, L"Решение методом Гаусса"},
    {L"BUTTON", 16, 144, 161, 25, L"Решение методом Зейделя"},
    {L"EDIT", 16, 208, 121, 21, L"0.5"},
    {L"BUTTON", 16, 240, 209, 25, L"Решение методом простой итерации"},
    {L"EDIT", 16, 296, 121, 21, L"0.5"},
    {L"EDIT", 16, 344, 121, 21, L"1000"},
};

HWND firstButton = nullptr;

HFONT makeFont(const wchar_t* face, int width) {
    return CreateFontW(-11, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face);
}

// The least share of its measured width that a label's text has room for, at most 1.
double narrowest(HDC dc) {
    double least = 1.0;
    for (const Item& item : kItems) {
        SIZE extent{};
        if (item.windowClass[0] == L'S' &&
            GetTextExtentPoint32W(dc, item.text, lstrlenW(item.text), &extent) && extent.cx > 0) {
            least = std::fmin(least, static_cast<double>(item.width) / extent.cx);
        }
    }
    return least;
}

// MS Sans Serif where the system has it, else the first fallback it has, narrowed until
// every label's text fits its width.
HFONT formFont() {
    HDC dc = GetDC(nullptr);
    const auto found = [&](const wchar_t* face) {
        HFONT font = makeFont(face, 0);
        const HGDIOBJ previous = SelectObject(dc, font);
        wchar_t name[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, name);
        SelectObject(dc, previous);
        DeleteObject(font);
        return lstrcmpiW(name, face) == 0;
    };
    std::wstring face = L"MS Sans Serif";
    for (const std::string& family : vcl::FontFamilies("MS Sans Serif")) {
        // The families' names are ASCII.
        if (const std::wstring name(family.begin(), family.end()); found(name.c_str())) {
            face = name;
            break;
        }
    }
    HFONT font = makeFont(face.c_str(), 0);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int normal = metrics.tmAveCharWidth;
    const int least = (normal * vcl::kNarrowestFontPercent + 99) / 100;
    for (int width = static_cast<int>(normal * narrowest(dc)); width < normal && width >= least;
         --width) {
        SelectObject(dc, previous);
        DeleteObject(font);
        font = makeFont(face.c_str(), width);
        SelectObject(dc, font);
        if (narrowest(dc) >= 1.0) {
            break;
        }
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return font;
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFOCUS:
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
    HWND form = CreateWindowExW(0, L"TForm1", L"Form1", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 192,
                                114, 288, 503, nullptr, nullptr, instance, nullptr);
    HFONT font = formFont();
    int id = 1;
    for (const Item& item : kItems) {
        const bool edit = item.windowClass[0] == L'E';
        const bool button = item.windowClass[0] == L'B';
        const DWORD style = WS_CHILD | WS_VISIBLE |
                            (edit     ? WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP
                             : button ? BS_PUSHBUTTON | WS_TABSTOP
                                      : SS_LEFT | SS_NOPREFIX);
        HWND control =
            CreateWindowExW(edit ? WS_EX_CLIENTEDGE : 0, item.windowClass, item.text, style,
                            item.left, item.top, item.width, item.height, form,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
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
    DeleteObject(font);
    return static_cast<int>(message.wParam);
}
