#include "platform/vcl/win32/FormWindow.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "platform/vcl/Geometry.h"
#include "platform/vcl/LineBreak.h"
#include "platform/vcl/win32/Boundary.h"
#include "platform/vcl/win32/WideText.h"

namespace vcl::win32 {

namespace {

// The number of the first control, as resource editors number them.
constexpr int kFirstControlId = 1000;

// The definitions' pixels: a font height of -11 is 8 points there.
constexpr int kDesignedPixelsPerInch = 96;

// Whether the system found `face` itself for `font`, rather than a substitute, with a
// glyph for every character of `texts`: the bitmap "MS Sans Serif" of a Western code page
// has no Cyrillic.
bool isFace(HDC dc, HFONT font, const std::wstring& face, const std::wstring& texts) {
    const HGDIOBJ previous = SelectObject(dc, font);
    wchar_t found[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, found);
    std::vector<WORD> glyphs(texts.size());
    const bool covered =
        GetGlyphIndicesW(dc, texts.c_str(), static_cast<int>(texts.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR &&
        std::find(glyphs.begin(), glyphs.end(), WORD{0xFFFF}) == glyphs.end();
    SelectObject(dc, previous);
    return lstrcmpiW(found, face.c_str()) == 0 && covered;
}

// The font keeps its size in points: on a screen of more pixels per inch it has more
// pixels, measures higher, and the layout scales with it.
int screenHeight(HDC screen, int designed) {
    return MulDiv(designed, GetDeviceCaps(screen, LOGPIXELSY), kDesignedPixelsPerInch);
}

// Drawn without smoothing, as the designed bitmap face always is: a host face smoothed at
// 11 pixels turns a minus sign into a grey smudge that reads as nothing.
HFONT makeFont(const std::wstring& face, int height, int width) {
    return CreateFontW(height, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

HINSTANCE program() {
    return GetModuleHandleW(nullptr);
}

HICON bigIcon() {
    HICON icon = LoadIconW(program(), L"MAINICON");
    return icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

HICON smallIcon() {
    auto* icon = static_cast<HICON>(LoadImageW(program(), L"MAINICON", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    return icon ? icon : LoadIconW(nullptr, IDI_APPLICATION);
}

// The work area of the monitor that `outer` is on, or nearest to.
TRect workArea(const TRect& outer) {
    const RECT rect{outer.left, outer.top, outer.left + outer.width, outer.top + outer.height};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    }
    const RECT& work = info.rcWork;
    return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

// The taskbar coming back is reported as a change of settings too.
const UINT kTaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");

}  // namespace

bool HasFace(const std::string& family, int height, const std::string& texts) {
    HDC screen = GetDC(nullptr);
    const std::wstring face = Widen(family);
    HFONT font = makeFont(face, screenHeight(screen, height), 0);
    const bool found = isFace(screen, font, face, Widen(texts));
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return found;
}

GdiFontMetrics::GdiFontMetrics(const std::string& family, int height)
    : face_(Widen(family)), screen_(GetDC(nullptr)) {
    height_ = screenHeight(screen_, height);
    normal_ = makeFont(face_, height_, 0);
    const HGDIOBJ previous = SelectObject(screen_, normal_);
    GetTextMetricsW(screen_, &metrics_);
    SelectObject(screen_, previous);
}

GdiFontMetrics::~GdiFontMetrics() {
    if (narrowed_) {
        DeleteObject(narrowed_);
    }
    DeleteObject(normal_);
    ReleaseDC(nullptr, screen_);
}

HFONT GdiFontMetrics::at(int width) const {
    if (width == NormalWidth()) {
        return normal_;
    }
    if (!narrowed_ || narrowedWidth_ != width) {
        if (narrowed_) {
            DeleteObject(narrowed_);
        }
        narrowed_ = makeFont(face_, height_, width);
        narrowedWidth_ = width;
    }
    return narrowed_;
}

int GdiFontMetrics::TextWidth(const std::string& label, int width) const {
    const std::wstring text = Widen(label);
    const HGDIOBJ previous = SelectObject(screen_, at(width));
    SIZE extent{};
    GetTextExtentPoint32W(screen_, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(screen_, previous);
    return static_cast<int>(extent.cx);
}

// Drawn as a label draws it, black on white into a bitmap of the screen's format, with a
// margin on each side for what overhangs the advance.
int GdiFontMetrics::InkWidth(const std::string& label, int width) const {
    const std::wstring text = Widen(label);
    const int margin = metrics_.tmMaxCharWidth;
    const int columns = TextWidth(label, width) + 2 * margin;
    const int rows = metrics_.tmHeight;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = columns;
    format.bmiHeader.biHeight = -rows;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(screen_);
    HBITMAP bitmap = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc || !bitmap) {
        if (dc) {
            DeleteDC(dc);
        }
        return 0;
    }
    const HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ previousFont = SelectObject(dc, at(width));
    const RECT all{0, 0, columns, rows};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, margin, 0, text.c_str(), static_cast<int>(text.size()));
    GdiFlush();
    // A column has ink where a pixel of it is darker than half.
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    int inked = 0;
    for (int x = 0; x < columns; ++x) {
        bool ink = false;
        for (int y = 0; y < rows && !ink; ++y) {
            ink = (pixels[y * columns + x] & 0xFF) < 0x80;
        }
        inked += ink ? 1 : 0;
    }
    SelectObject(dc, previousFont);
    SelectObject(dc, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return inked;
}

bool GdiFontMetrics::Bitmap() const {
    return (metrics_.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) == 0;
}

FormFont::FormFont(const native::FormFont& font) {
    HDC screen = GetDC(nullptr);
    font_ = makeFont(Widen(font.family), screenHeight(screen, font.height), font.width);
    ReleaseDC(nullptr, screen);
}

FormFont::~FormFont() {
    DeleteObject(font_);
}

FormWindow::FormWindow(const FormDefinition& definition, TRect outer, const native::FormFont& font,
                       std::function<void()> settingsChanged)
    : font_(font), settingsChanged_(std::move(settingsChanged)) {
    const std::wstring className = L"T" + Widen(definition.name);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = program();
    windowClass.hIcon = bigIcon();
    windowClass.hIconSm = smallIcon();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        Fail("cannot open a window", "the window class cannot be registered");
    }

    const TRect placed = FitInside(outer, workArea(outer));
    CreateWindowExW(0, className.c_str(), Widen(definition.caption).c_str(),
                    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, placed.left, placed.top, placed.width,
                    placed.height, nullptr, nullptr, program(), this);
    if (!window_) {
        Fail("cannot open a window", "CreateWindowExW failed");
    }
}

FormWindow::~FormWindow() {
    if (window_) {
        main_ = false;
        DestroyWindow(window_);
    }
}

std::string FormWindow::Caption() const {
    return window_ ? Narrow(WindowText(window_)) : std::string();
}

HWND FormWindow::addChild(const wchar_t* windowClass, const std::wstring& text, DWORD style,
                          DWORD extendedStyle, TRect bounds) {
    // The controls are numbered in the order the definition lists them, from above the
    // numbers of the system's own buttons (IDOK, IDCANCEL, up to IDCONTINUE), which the
    // dialog manager sends for Enter and Esc.
    const auto id = static_cast<INT_PTR>(kFirstControlId + count_++);
    HWND child =
        CreateWindowExW(extendedStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                        bounds.left, bounds.top, bounds.width, bounds.height, window_,
                        reinterpret_cast<HMENU>(id), program(), nullptr);
    if (!child) {
        Fail("cannot open a window", "a control cannot be created");
    }
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.handle()), FALSE);
    return child;
}

// Each control is made with its text, not given it afterwards: under Wine every text set
// is a round trip to the window system. A label's lines are never wrapped: one cut at the
// window's edge loses its last pixels, not its last words.
std::unique_ptr<native::Label> FormWindow::AddLabel(const std::string&, TRect bounds,
                                                    const std::string& caption) {
    const std::wstring text = Widen(caption);
    return MakeLabel(addChild(L"STATIC", text, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, bounds),
                     controls_, text);
}

std::unique_ptr<native::Button> FormWindow::AddButton(const std::string&, TRect bounds,
                                                      const std::string& caption) {
    return MakeButton(addChild(L"BUTTON", Widen(caption), BS_PUSHBUTTON | WS_TABSTOP, 0, bounds),
                      controls_);
}

std::unique_ptr<native::Edit> FormWindow::AddEdit(const std::string&, TRect bounds,
                                                  const std::string& text) {
    // Made before its filter is in place, the field takes only the first line here.
    const std::wstring line(AsWide(FirstLine(AsUtf16(Widen(text)))));
    return MakeEdit(
        addChild(L"EDIT", line, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, bounds));
}

void FormWindow::SetTabOrder(const std::vector<native::Control*>& order) {
    // Tab follows the z-order: the controls follow one another in it, each after the
    // labels that are its prompt. Only what is out of place moves: under Wine each move is
    // a round trip to the window system, and the controls were made nearly in order.
    HWND previous = nullptr;
    const auto follow = [&](HWND child) {
        if (previous && GetWindow(previous, GW_HWNDNEXT) != child) {
            SetWindowPos(child, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        previous = child;
    };
    for (native::Control* control : order) {
        const HWND child = HandleOf(*control);
        if (const auto prompts = controls_.prompts.find(child);
            prompts != controls_.prompts.end()) {
            for (HWND prompt : prompts->second) {
                follow(prompt);
            }
        }
        follow(child);
    }
    focus_ = order.empty() ? nullptr : HandleOf(*order.front());
}

void FormWindow::Show() {
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
}

bool FormWindow::PressFocusedButton(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN ||
        (message.hwnd != window_ && !IsChild(window_, message.hwnd))) {
        return false;
    }
    // Whatever has the focus, the key goes no further: the dialog manager would send
    // IDOK, the number of a control here, to the window.
    const bool repeated = (message.lParam & (1 << 30)) != 0;
    const bool modified = GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0;
    if (const auto button = controls_.buttons.find(GetFocus());
        button != controls_.buttons.end() && !repeated && !modified) {
        button->second->Press();
    }
    return true;
}

LRESULT CALLBACK FormWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return Guarded<LRESULT>([&] { return self->handle(message, wParam, lParam); });
}

LRESULT FormWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = window_;
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) {
                if (const auto button = controls_.buttons.find(reinterpret_cast<HWND>(lParam));
                    button != controls_.buttons.end()) {
                    button->second->Press();
                    return 0;
                }
            }
            break;
        case WM_ACTIVATE:
            // The control that has the focus as the window is left gets it back on
            // WM_SETFOCUS, which activation sends where the window is not minimised.
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus && IsChild(window, focus)) {
                    focus_ = focus;
                }
            }
            break;
        case WM_SETFOCUS:
            // The first of the tab order at first.
            if (focus_ && IsWindow(focus_)) {
                SetFocus(focus_);
                return 0;
            }
            break;
        case WM_SETTINGCHANGE:
            if (lParam != 0 &&
                std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0 &&
                settingsChanged_) {
                settingsChanged_();
            }
            break;
        case WM_ENDSESSION:
            // The session ends, and after this message the system may end the program at
            // any moment, with a code of its own: it ends here, as every ending does, with
            // 0. Nothing is kept that could be lost.
            if (wParam && main_) {
                ExitProcess(0);
            }
            break;
        case WM_DESTROY:
            if (main_) {
                PostQuitMessage(0);
            }
            break;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            window_ = nullptr;
            break;
        default:
            if (message == kTaskbarCreated && settingsChanged_) {
                settingsChanged_();
            }
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vcl::win32
