// The yardstick for the start-up under Wine: a bare Win32 program with the same window,
// the same eighteen native controls and the same texts as TetrolinA, and no solver.

#include <windows.h>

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

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"TForm1";
    RegisterClassW(&windowClass);
    HWND form = CreateWindowExW(0, L"TForm1", L"Form1", WS_OVERLAPPEDWINDOW, 192, 114, 288, 503,
                                nullptr, nullptr, instance, nullptr);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, L"MS Sans Serif");
    int id = 1;
    for (const Item& item : kItems) {
        const bool edit = item.windowClass[0] == L'E';
        const bool button = item.windowClass[0] == L'B';
        DWORD style =
            WS_CHILD | WS_VISIBLE | (edit || button ? WS_TABSTOP : 0) | (edit ? ES_AUTOHSCROLL : 0);
        HWND control =
            CreateWindowExW(edit ? WS_EX_CLIENTEDGE : 0, item.windowClass, item.text, style,
                            item.left, item.top, item.width, item.height, form,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(form, show);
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
