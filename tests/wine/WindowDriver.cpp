// Drives a Tetrolin program's real window under Wine through the Win32 API, as a person at
// the keyboard would, and checks what it shows against the form's definition, which it is
// built with, and the figures of tests/data/window_figures.txt:
//
//   window_driver check PROGRAM.exe A|B SEPARATOR FIGURES.txt   every command, input and box
//   window_driver scaled PROGRAM.exe A|B SEPARATOR FIGURES.txt  the layout on a larger font
//   window_driver start PROGRAM.exe A|B SEPARATOR FIGURES.txt   starts, solves once, closes
//   window_driver field PROGRAM.exe A|B SEPARATOR FIGURES.txt   measures a long text's cost
//   window_driver texts PROGRAM.exe A|B SEPARATOR FIGURES.txt   each control's text and place
//   window_driver install SETUP.exe AB SEPARATOR FIGURES.txt     a silent install, both
//                 programs started from their shortcuts, a silent uninstall
//   window_driver fulldisk SETUP.exe DRIVE: SEPARATOR FIGURES.txt  installs into a small
//                 drive of its own that it fills: a failed install changes nothing
//
// It prints one line a check and "N passed, N failed", and exits with 1 on any failure.
// "screenshot NAME" on its own line asks the caller for a picture of the screen; the
// driver goes on once a line comes back on its standard input.

// Before windows.h, whose macros would rename its declarations.
#include "MainUnit/MainUnit.h"

#include <windows.h>
// After windows.h, which they need.
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The first call measures, the second fills. The length is passed explicitly, so n counts no
// terminator. A length of 0 is an error to the API, hence the early return for an empty text.
std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

// The reverse of Wide(), with the same two calls and the same early return; a letter outside ASCII
// takes several bytes, so the size has to be measured.
std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n,
                        nullptr, nullptr);
    return utf8;
}

// Lines go out as UTF-8 bytes, unchanged by any console code page.
void Print(const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

// Spells line breaks out as \r and \n, so that a text of several lines still makes one line of
// output.
std::string Quoted(const std::wstring& text) {
    std::wstring shown;
    for (wchar_t ch : text) {
        shown += ch == L'\r' ? L"\\r" : ch == L'\n' ? L"\\n" : std::wstring(1, ch);
    }
    return "'" + Utf8(shown) + "'";
}

// A box's text as the user reads it: the box may wrap it into lines itself, at a blank or
// inside a word, so blanks and line breaks do not count.
std::wstring Unwrapped(const std::wstring& text) {
    std::wstring words;
    for (wchar_t ch : text) {
        if (ch != L' ' && ch != L'\r' && ch != L'\n') {
            words += ch;
        }
    }
    return words;
}

// Changed in Check() alone; wmain prints both and takes the exit code from failed.
int passed = 0;
int failed = 0;

// Hands the condition back, so that a caller can stop where later checks depend on this one. The
// description is built whether the check passes or not, so it has to be computable in both cases.
bool Check(bool condition, const std::string& what) {
    Print((condition ? "ok   " : "FAIL ") + what);
    ++(condition ? passed : failed);
    return condition;
}

// The first true value of probe(), or false once `ms` have passed.
bool WaitFor(const std::function<bool()>& probe, DWORD ms = 5000) {
    const ULONGLONG deadline = GetTickCount64() + ms;
    // The probe runs before the clock is looked at, so it is tried at least once, and once more
    // after the last sleep. A probe that blocks can outlast the limit.
    while (!probe()) {
        if (GetTickCount64() > deadline) {
            return false;
        }
        Sleep(20);
    }
    return true;
}

// Asks by message, because GetWindowTextW does not fetch the text of a control in another process.
// The call waits for the program's thread to answer.
std::wstring TextOf(HWND window) {
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    // One place more for the terminator that WM_GETTEXT writes; the resize below cuts it off, as
    // the returned count leaves it out.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied =
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The window as designed at 96 pixels per inch, with the equation captions of the build A
// or B.
vcl::FormDefinition Definition(const std::string& system) {
    return Form1Definition(system == "A" ? solvers::systemA() : solvers::systemB());
}

// A control as designed, with the class of the system's control that shows it.
struct Designed {
    std::string name;
    std::wstring windowClass;
    int left, top, width, height;
};

// The controls in the order of the form definition: control ID = kFirstId + index, above
// the system's IDOK to IDCONTINUE. Their names and places are the same in either build.
std::vector<Designed> DesignedControls() {
    std::vector<Designed> controls;
    for (const vcl::ControlDefinition& c : Definition("A").controls) {
        const wchar_t* const windowClass = c.type == vcl::ControlClass::Label    ? L"Static"
                                           : c.type == vcl::ControlClass::Button ? L"Button"
                                                                                 : L"Edit";
        controls.push_back({c.name, windowClass, c.left, c.top, c.width, c.height});
    }
    return controls;
}

const std::vector<Designed> kControls = DesignedControls();
constexpr int kFirstId = 1000;

// The place of the control `name` in kControls, from 1.
int Place(const std::string& name) {
    const auto found = std::find_if(kControls.begin(), kControls.end(),
                                    [&](const Designed& d) { return d.name == name; });
    return static_cast<int>(found - kControls.begin()) + 1;
}

const int kLblX1 = Place("lblX1"), kButton1 = Place("Button1"), kButton2 = Place("Button2"),
          kEdit1 = Place("Edit1"), kButton3 = Place("Button3"), kEdit2 = Place("Edit2"),
          kEdit3 = Place("Edit3");
const int kTabOrder[] = {kButton1, kButton2, kEdit1, kButton3, kEdit2, kEdit3};

// The messages that come without an error icon. ExpectBox compares them without blanks and line
// breaks, so the box may wrap them anywhere.
const wchar_t kNotReached[] = L"При данном количестве итераций заданная точность не достигнута";
const wchar_t kSeidelRefuses[] = L"Метод Зейделя не сходится для данной системы";
const wchar_t kUnreachable[] = L"Заданная точность недостижима для данной системы";

std::wstring FloatError(const std::wstring& text) {
    return L"'" + text + L"' is not a valid floating point value.";
}
std::wstring IntegerError(const std::wstring& text) {
    return L"'" + text + L"' is not a valid integer value.";
}

// lblX1 to lblX4 after `command` with the default inputs, from the shared table.
std::vector<std::wstring> Figures(const std::string& table, const std::string& system,
                                  const std::string& separator, const std::string& command) {
    // Read as binary, so the bytes stay as they are. The lines have to end in a bare line feed: a
    // carriage return would stay in the last figure and match no label.
    std::ifstream in(table, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> row;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) {
            row.push_back(field);
        }
        // Seven fields separated by tabs: system, decimal separator, command and the four label
        // texts. The first matching row counts; rows of another length are passed over.
        if (row.size() == 7 && row[0] == system && row[1] == separator && row[2] == command) {
            return {Wide(row[3]), Wide(row[4]), Wide(row[5]), Wide(row[6])};
        }
    }
    Print("no figures for " + system + " " + separator + " " + command + " in " + table);
    // A missing row means the run was set up wrongly, so it ends with 2, as wrong usage does, and
    // not with the 1 of a failed check.
    ExitProcess(2);
}

std::string Joined(const std::vector<std::wstring>& texts) {
    std::string joined;
    for (const auto& t : texts) {
        joined += (joined.empty() ? "" : ", ") + Utf8(t);
    }
    return "[" + joined + "]";
}

// A message box of the program: the system's dialog class, with its caption and text.
struct Box {
    // Good while the box is open. The caption and text are copies and outlive it.
    HWND window = nullptr;
    std::wstring caption, text;
    bool icon = false;
};

class Program {
public:
    explicit Program(const std::wstring& path) {
        std::wstring commandLine = L"\"" + path + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                  nullptr, nullptr, &startup, &process_);
        // The title: the file name cut at its first period, lower-cased but its first letter.
        std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
        name = name.substr(0, name.find(L'.'));
        for (std::size_t i = 1; i < name.size(); ++i) {
            name[i] = static_cast<wchar_t>(towlower(name[i]));
        }
        title_ = name;
    }
    ~Program() {
        if (started_ && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 99);
            WaitForSingleObject(process_.hProcess, 5000);
        }
        if (started_) {
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
    }

    bool started() const { return started_; }
    // The width of lblX1 to lblX4 as the window opened.
    int startWidth(int i) const { return startWidths_[i]; }
    const std::wstring& title() const { return title_; }
    HWND form() const { return form_; }
    // The control at place `id` of kControls, counted from 1.
    HWND control(int id) const { return GetDlgItem(form_, kFirstId - 1 + id); }
    DWORD thread() const { return GetWindowThreadProcessId(form_, nullptr); }

    // Tells this run's windows from those of others: both Tetrolin programs title their form
    // Form1, and the dialog class is shared by the whole system. An invalid window leaves pid at 0
    // and so belongs to no run.
    bool Owns(HWND window) const {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        return pid == process_.dwProcessId;
    }

    bool WaitForForm(DWORD ms) {
        return WaitFor(
            [&] {
                HWND found = nullptr;
                // Each search goes on after the window found last, so a form of another process is
                // stepped over instead of being found again.
                while ((found = FindWindowExW(nullptr, found, L"TForm1", L"Form1")) != nullptr) {
                    if (Owns(found) && IsWindowVisible(found)) {
                        form_ = found;
                        // Taken before any command has run, as ExpectResults later wants each
                        // label wider than this. A client area starts at 0, so its right edge is
                        // its width.
                        for (int i = 0; i < 4; ++i) {
                            RECT r{};
                            GetClientRect(control(kLblX1 + i), &r);
                            startWidths_[i] = r.right;
                        }
                        return true;
                    }
                }
                return false;
            },
            ms);
    }

    // The program's open message box, if any.
    std::optional<Box> OpenBox() const {
        HWND found = nullptr;
        while ((found = FindWindowExW(nullptr, found, L"#32770", nullptr)) != nullptr) {
            if (Owns(found) && IsWindowVisible(found)) {
                Box box{found, TextOf(found), L"", false};
                HWND text = GetDlgItem(found, 0xFFFF);
                // A box without such a child reads as empty, which then fails the comparison of
                // its text.
                box.text = text ? TextOf(text) : L"";
                // The icon: a static picture among the box's children that holds one.
                for (HWND child = GetWindow(found, GW_CHILD); child;
                     child = GetWindow(child, GW_HWNDNEXT)) {
                    if (ClassOf(child) == L"Static" && IsWindowVisible(child) &&
                        (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                        SendMessageW(child, STM_GETICON, 0, 0) != 0) {
                        box.icon = true;
                    }
                }
                return box;
            }
        }
        return std::nullopt;
    }

    std::optional<Box> WaitForBox(DWORD ms = 5000) const {
        std::optional<Box> box;
        // The probe stores what it finds in box, so a timeout leaves box empty and a success
        // leaves the box just seen.
        WaitFor([&] { return (box = OpenBox()).has_value(); }, ms);
        return box;
    }

    // OK pressed on the box, and the box gone.
    bool CloseBox(const Box& box) const {
        HWND ok = GetDlgItem(box.window, IDOK);
        if (!ok) {
            return false;
        }
        // Posted, so that the driver does not wait inside the click. Waiting until the window no
        // longer exists keeps the next OpenBox() from finding this box again.
        PostMessageW(ok, BM_CLICK, 0, 0);
        return WaitFor([&] { return !IsWindow(box.window); });
    }

    std::vector<std::wstring> Results() const {
        std::vector<std::wstring> results;
        for (int id = kLblX1; id < kLblX1 + 4; ++id) {
            results.push_back(TextOf(control(id)));
        }
        return results;
    }

    // WM_SETTEXT may cross processes, as the system carries the string over. Sending returns once
    // the field has the text, so a click posted afterwards meets the new input.
    void SetText(int id, const std::wstring& text) const {
        SendMessageW(control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }

    // Posted: the click may open a modal box, inside which a sent message would wait.
    void Click(int id) const { PostMessageW(control(id), BM_CLICK, 0, 0); }

    // GetFocus() sees the calling thread's focus, so the other thread's is read from its GUI
    // state. Null when it has none or cannot be asked.
    HWND Focused() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(thread(), &info) ? info.hwndFocus : nullptr;
    }

    // The focus put on a control, as a click would, and seen there.
    bool Focus(int id) const {
        const DWORD mine = GetCurrentThreadId();
        AttachThreadInput(mine, thread(), TRUE);
        SetFocus(control(id));
        AttachThreadInput(mine, thread(), FALSE);
        return WaitFor([&] { return Focused() == control(id); });
    }

    bool BringToFront() const {
        // Asked again until it holds: on a loaded machine the foreground has been seen to
        // end on the desktop window while the program's thread took its form as active
        // (Wine, with no window manager, follows the X focus that this thread's own window
        // loses).
        const ULONGLONG deadline = GetTickCount64() + 5000;
        do {
            // Input attached, so that this process may hand the foreground over.
            const DWORD mine = GetCurrentThreadId();
            AttachThreadInput(mine, thread(), TRUE);
            SetForegroundWindow(form_);
            AttachThreadInput(mine, thread(), FALSE);
            // A window of this thread's that the activation leaves is told so by messages
            // sent to it: they are handled while waiting, or the activation waits on them.
            if (WaitFor(
                    [&] {
                        MSG message;
                        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                            DispatchMessageW(&message);
                        }
                        return GetForegroundWindow() == form_;
                    },
                    500)) {
                return true;
            }
        } while (GetTickCount64() < deadline);
        return false;
    }

    // Closes the window as its close box does; the process's exit code, or -1.
    long Close() const {
        PostMessageW(form_, WM_SYSCOMMAND, SC_CLOSE, 0);
        // A program that does not end in ten seconds gives -1, and the destructor then terminates
        // it.
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
            return -1;
        }
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<long>(code);
    }

    // The session's end as the system tells it: WM_QUERYENDSESSION, then WM_ENDSESSION
    // with `ending`. The process's exit code, or -1 while it still runs after `ms`.
    long EndSession(bool ending, DWORD ms) const {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(form_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000,
                            &answer);
        PostMessageW(form_, WM_ENDSESSION, ending ? TRUE : FALSE, ENDSESSION_LOGOFF);
        if (WaitForSingleObject(process_.hProcess, ms) != WAIT_OBJECT_0) {
            return -1;
        }
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<long>(code);
    }

private:
    std::wstring title_;
    PROCESS_INFORMATION process_{};
    bool started_ = false;
    // Null until WaitForForm has found the window.
    HWND form_ = nullptr;
    int startWidths_[4] = {};
};

// `extended`: the key of the numeric keypad that shares the main key's code, as keypad
// Enter does Enter's.
void PressKey(WORD key, bool extended = false) {
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = extended ? KEYEVENTF_EXTENDEDKEY : 0;
    }
    // The second of the two events is the release. Both go in one SendInput call, so no other
    // input can come between them.
    inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// Converts from screen to client coordinates. The rectangle passes as two points, its top left and
// bottom right corners, hence the count of 2.
RECT InClient(HWND form, HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Position, then size: a control at 16,8 that is 100 wide and 13 high reads 16,8 100x13.
std::string Geometry(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// Touching edges count as inside. So can a rectangle without any size, which CheckLongText rules
// out separately.
bool Within(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Whether a control lies wholly inside the window's client area: no text runs out of it.
bool Inside(HWND form, HWND control) {
    RECT client{};
    GetClientRect(form, &client);
    const RECT r = InClient(form, control);
    return r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom;
}

// Asks the caller for what only the X server does, and goes on once it is done:
// "screenshot NAME", or an xset or xdotool command line.
void AskTheCaller(const std::string& line) {
    Print(line);
    char reply[16];
    DWORD read = 0;
    ReadFile(GetStdHandle(STD_INPUT_HANDLE), reply, sizeof reply, &read, nullptr);
}

void Screenshot(const std::string& name) {
    AskTheCaller("screenshot " + name);
}

// Pastes a text through the clipboard at the end of a field's text, as Ctrl+V does there,
// or over the whole of it.
void Paste(HWND field, const std::wstring& text, bool overAll = false) {
    if (!OpenClipboard(nullptr)) {
        return;
    }
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy(text.c_str(), text.c_str() + text.size() + 1,
              static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    // At the end of the text, with nothing selected.
    if (overAll) {
        SendMessageW(field, EM_SETSEL, 0, -1);
    } else {
        SendMessageW(field, EM_SETSEL, 0x7FFF, 0x7FFF);
    }
    SendMessageW(field, WM_PASTE, 0, 0);
}

// --- The checks.

struct Context {
    Program& program;
    std::string system, separator, table;
    std::wstring half, wrongHalf;
};

void CheckLayout(Context& c) {
    Program& p = c.program;
    RECT frame{};
    GetWindowRect(p.form(), &frame);
    const vcl::FormDefinition designed = Definition(c.system);
    Check(frame.left == designed.left && frame.top == designed.top &&
              frame.right - frame.left == designed.width &&
              frame.bottom - frame.top == designed.height,
          "the frame stands at " + std::to_string(designed.left) + "," +
              std::to_string(designed.top) + ", " + std::to_string(designed.width) + " by " +
              std::to_string(designed.height) + ": " + Geometry(frame));
    int id = 1;
    for (const Designed& d : kControls) {
        HWND control = p.control(id);
        const std::wstring text = Wide(designed.controls[static_cast<std::size_t>(id - 1)].text);
        ++id;
        if (!Check(control != nullptr, std::string(d.name) + " is a child with ID " +
                                           std::to_string(kFirstId + id - 2))) {
            continue;
        }
        const RECT r = InClient(p.form(), control);
        const bool isLabel = std::wstring(d.windowClass) == L"Static";
        Check(ClassOf(control) == d.windowClass && TextOf(control) == text,
              std::string(d.name) + " is a " + Utf8(ClassOf(control)) + " reading " +
                  Quoted(TextOf(control)));
        // A label sizes itself to its text in the window's font, whose face the system
        // may substitute: its width is the font's, but it stays inside the window.
        Check(r.left == d.left && r.top == d.top && r.bottom - r.top == d.height &&
                  (isLabel ? Inside(p.form(), control) : r.right - r.left == d.width),
              std::string(d.name) + " stands at " + std::to_string(d.left) + "," +
                  std::to_string(d.top) + ", " +
                  (isLabel ? std::to_string(d.height) + " high, inside the window"
                           : std::to_string(d.width) + "x" + std::to_string(d.height)) +
                  ": " + Geometry(r));
    }
}

// The dialog manager sends IDOK for Enter and IDCANCEL for Esc: no control answers to
// a number of the system's own buttons.
void CheckSystemIds(Context& c) {
    std::string aliased;
    for (int id = IDOK; id <= IDCONTINUE; ++id) {
        if (const HWND child = GetDlgItem(c.program.form(), id)) {
            aliased += std::string(" ") + std::to_string(id) + ":" + Utf8(TextOf(child));
        }
    }
    Check(aliased.empty(), "no control has the ID of a system button (IDOK to IDCONTINUE):" +
                               (aliased.empty() ? std::string(" none") : aliased));
}

void CheckTabOrder(Context& c) {
    Program& p = c.program;
    Check(WaitFor([&] { return p.Focused() == p.control(kButton1); }),
          "Button1 has the focus at start");
    if (!Check(p.BringToFront(), "the window comes to the foreground")) {
        return;
    }
    std::string visited;
    bool inOrder = true;
    for (std::size_t step = 1; step <= std::size(kTabOrder); ++step) {
        const int expected = kTabOrder[step % std::size(kTabOrder)];
        PressKey(VK_TAB);
        inOrder = WaitFor([&] { return p.Focused() == p.control(expected); }) && inOrder;
        const HWND focused = p.Focused();
        const int place = focused ? GetDlgCtrlID(focused) - kFirstId : -1;
        visited += std::string(" ") + (place >= 0 && place < static_cast<int>(kControls.size())
                                           ? kControls[static_cast<std::size_t>(place)].name
                                           : "?");
    }
    Check(inOrder, "Tab goes Button2, Edit1, Button3, Edit2, Edit3 and back to Button1:" + visited);
}

// The window, left for another and activated again, gives the focus back to the control
// that had it.
void CheckFocusReturns(Context& c) {
    Program& p = c.program;
    if (!Check(p.Focus(kEdit2), "Edit2 has the focus before the window is left")) {
        return;
    }
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 100,
                                 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    const bool left = WaitFor([&] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        return GetForegroundWindow() == other;
    });
    Check(left, "another window comes to the foreground");
    const bool back = p.BringToFront();
    Check(back && WaitFor([&] { return p.Focused() == p.control(kEdit2); }),
          "activated again, the window gives the focus back to Edit2");
    DestroyWindow(other);
}

bool ExpectResults(Context& c, const std::vector<std::wstring>& expected, const std::string& what) {
    const bool ok = WaitFor([&] { return c.program.Results() == expected; });
    Check(ok, what + " shows " + Joined(expected) + ": " + Joined(c.program.Results()));
    // A result label widens to its new, longer text, and stays inside the window.
    std::string sizes;
    bool widened = true;
    for (int i = 0; i < 4; ++i) {
        HWND label = c.program.control(kLblX1 + i);
        RECT r{};
        GetClientRect(label, &r);
        widened = widened && r.right > c.program.startWidth(i) && Inside(c.program.form(), label);
        sizes += std::string(" ") + std::to_string(c.program.startWidth(i)) + "->" +
                 std::to_string(r.right);
    }
    Check(widened, "the result labels widen to their texts:" + sizes);
    return ok;
}

// A click that ends in a box: its caption and its text, as it is, with no line break put
// in where the box can show it whole; whether it shows an icon; and OK closes it.
void ExpectBox(Context& c, int button, const std::wstring& text, bool errorIcon,
               const std::string& what, const std::string& screenshot = "") {
    Program& p = c.program;
    const auto before = p.Results();
    p.Click(button);
    const auto box = p.WaitForBox();
    if (!Check(box.has_value(), what + ": a box opens")) {
        return;
    }
    if (!screenshot.empty()) {
        Screenshot(screenshot);
    }
    Check(box->caption == p.title() && box->text == text,
          what + ": " + Quoted(box->caption) + " " + Quoted(box->text) + ", expected " +
              Quoted(p.title()) + " " + Quoted(text));
    Check(box->icon == errorIcon,
          what + (errorIcon ? ": the error box shows its icon" : ": the message shows no icon"));
    Check(p.CloseBox(*box), what + ": OK closes the box");
    Check(p.Results() == before, what + ": the labels stay " + Joined(p.Results()));
}

// --- The ink of the text.

// A label's pixels as the screen shows them, darkness 0 (the background) to 255 (black),
// row by row.
struct Ink {
    int width = 0, height = 0;
    std::vector<int> darkness;
    int at(int x, int y) const { return darkness[static_cast<std::size_t>(y * width + x)]; }
};

Ink ReadInk(HWND label) {
    RECT r{};
    GetWindowRect(label, &r);
    Ink ink;
    ink.width = r.right - r.left;
    ink.height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = ink.width;
    info.bmiHeader.biHeight = -ink.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, ink.width, ink.height, screen, r.left, r.top, SRCCOPY);
    const auto* pixels = static_cast<const BYTE*>(bits);
    // The background is the commonest luminance, the top-left pixel's.
    const auto luminance = [&](int x, int y) {
        const BYTE* p = pixels + 4 * (y * ink.width + x);
        return (p[0] * 114 + p[1] * 587 + p[2] * 299) / 1000;
    };
    const int background = luminance(0, 0);
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            ink.darkness.push_back(
                std::max(0, (background - luminance(x, y)) * 255 / std::max(1, background)));
        }
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ink;
}

// A glyph as the ink shows it: a run of columns with ink, between blank ones.
struct Glyph {
    int left = 0, right = 0, top = 0, bottom = 0;  // the ink's bounds, right and bottom past it
    int peak = 0;                                  // its darkest pixel
    bool gap = false;                              // a blank row between inked ones, as in "="
};

std::vector<Glyph> Glyphs(const Ink& ink) {
    constexpr int kInk = 24;
    std::vector<Glyph> glyphs;
    for (int x = 0; x < ink.width;) {
        const auto inked = [&](int column) {
            for (int y = 0; y < ink.height; ++y) {
                if (ink.at(column, y) > kInk) {
                    return true;
                }
            }
            return false;
        };
        if (!inked(x)) {
            ++x;
            continue;
        }
        Glyph g{x, x, ink.height, 0, 0, false};
        std::vector<bool> rows(static_cast<std::size_t>(ink.height), false);
        for (; x < ink.width && inked(x); ++x) {
            for (int y = 0; y < ink.height; ++y) {
                g.peak = std::max(g.peak, ink.at(x, y));
                if (ink.at(x, y) > kInk) {
                    rows[static_cast<std::size_t>(y)] = true;
                    g.top = std::min(g.top, y);
                    g.bottom = std::max(g.bottom, y + 1);
                }
            }
        }
        g.right = x;
        for (int y = g.top; y < g.bottom; ++y) {
            g.gap = g.gap || !rows[static_cast<std::size_t>(y)];
        }
        glyphs.push_back(g);
    }
    return glyphs;
}

// The minus sign of each negative result is as dark as the digit after it: smoothed at
// this size, a host face drew it as a grey smudge, and "-4.2" read as "4.2".
void CheckMinusSigns(Context& c) {
    Program& p = c.program;
    int checked = 0;
    for (int id = kLblX1; id < kLblX1 + 4; ++id) {
        const std::wstring text = TextOf(p.control(id));
        if (text.find(L"= -") == std::wstring::npos) {
            continue;
        }
        const Ink ink = ReadInk(p.control(id));
        const std::vector<Glyph> glyphs = Glyphs(ink);
        // The minus: a bar of one piece, lower than a third of the label, that ends above
        // the foot of the digit after it (a point sits on that foot), which is higher than
        // half the label.
        const Glyph* minus = nullptr;
        const Glyph* digit = nullptr;
        for (std::size_t i = 0; i + 1 < glyphs.size(); ++i) {
            const Glyph& g = glyphs[i];
            const Glyph& next = glyphs[i + 1];
            if (!g.gap && 3 * (g.bottom - g.top) <= ink.height && next.bottom - g.bottom >= 2 &&
                2 * (next.bottom - next.top) > ink.height) {
                minus = &g;
                digit = &next;
                break;
            }
        }
        if (!Check(minus != nullptr, Utf8(text) + ": its minus sign is found in its pixels")) {
            continue;
        }
        ++checked;
        Check(minus->peak * 10 >= digit->peak * 8,
              Utf8(text) + ": the minus sign is as dark as the digit after it (" +
                  std::to_string(minus->peak * 100 / 255) + " % against " +
                  std::to_string(digit->peak * 100 / 255) + " %)");
    }
    Check(checked > 0, "a negative result's minus sign was looked at");
}

struct Inputs {
    std::wstring edit1, edit2, edit3;
};

// Sets all three fields, so that a case does not depend on what the one before it left there.
void Type(Context& c, const Inputs& in) {
    c.program.SetText(kEdit1, in.edit1);
    c.program.SetText(kEdit2, in.edit2);
    c.program.SetText(kEdit3, in.edit3);
}

void CheckCommands(Context& c) {
    Program& p = c.program;
    Check(p.Results() == std::vector<std::wstring>{L"lblX1", L"lblX2", L"lblX3", L"lblX4"},
          "the result labels read lblX1 to lblX4 at start: " + Joined(p.Results()));
    const auto gauss = Figures(c.table, c.system, c.separator, "gauss");
    p.Click(kButton1);
    ExpectResults(c, gauss, "Gauss");
    Screenshot("window");
    CheckMinusSigns(c);

    // Under a comma locale the preset precisions are no numbers.
    if (c.half != L"0.5") {
        ExpectBox(c, kButton2, FloatError(L"0.5"), true, "Seidel with the preset 0.5");
    }
    const Inputs good{c.half, c.half, L"1000"};
    Type(c, good);

    if (c.system == "A") {
        p.Click(kButton2);
        ExpectResults(c, Figures(c.table, c.system, c.separator, "seidel"), "Seidel");
        p.Click(kButton3);
        ExpectResults(c, Figures(c.table, c.system, c.separator, "iteration"), "Simple iteration");
    } else {
        ExpectBox(c, kButton2, kSeidelRefuses, false, "Seidel on system B", "message");
    }
    const auto shown = p.Results();

    // Each row: the inputs, the button, what the box says and whether it is the error box.
    struct Case {
        const char* what;
        Inputs in;
        int button;
        std::wstring text;
        bool error;
    };
    const std::wstring h = c.half, w = c.wrongHalf;
    std::vector<Case> cases = {
        {"a precision with the other separator", {w, h, L"1000"}, kButton2, FloatError(w), true},
        {"a precision that is no number", {L"abc", h, L"1000"}, kButton2, FloatError(L"abc"), true},
        {"an empty precision", {L"", h, L"1000"}, kButton2, FloatError(L""), true},
        {"a precision beyond the doubles",
         {L"1e400", h, L"1000"},
         kButton2,
         L"Floating point overflow.",
         true},
        {"the iteration's precision with the other separator",
         {h, w, L"1000"},
         kButton3,
         FloatError(w),
         true},
        {"a count that is no integer",
         {h, h, L"10" + h.substr(1) + L"0"},
         kButton3,
         IntegerError(L"10" + h.substr(1) + L"0"),
         true},
        {"a count with a space after it", {h, h, L"1000 "}, kButton3, IntegerError(L"1000 "), true},
        {"two bad inputs: only the precision's", {h, L"x", L"y"}, kButton3, FloatError(L"x"), true},
        {"too few iterations", {h, h, c.system == "A" ? L"2" : L"5"}, kButton3, kNotReached, false},
    };
    if (c.system == "A") {
        cases.push_back(
            {"an unreachable precision", {L"0", h, L"1000"}, kButton2, kUnreachable, false});
        cases.push_back({"an unreachable count", {h, L"-1", L"0"}, kButton3, kUnreachable, false});
    } else {
        cases.push_back({"a diverging iteration",
                         {h, L"-1", L"0"},
                         kButton3,
                         L"Floating point overflow.",
                         true});
    }
    bool first = true;
    for (const Case& k : cases) {
        Type(c, k.in);
        ExpectBox(c, k.button, k.text, k.error, k.what, first ? "errorbox" : "");
        first = false;
        Check(TextOf(p.control(kEdit1)) == k.in.edit1 && TextOf(p.control(kEdit2)) == k.in.edit2 &&
                  TextOf(p.control(kEdit3)) == k.in.edit3,
              std::string(k.what) + ": the fields keep what was typed");
    }
    Check(p.Results() == shown, "every failed command left the labels: " + Joined(p.Results()));
    Type(c, good);
    p.Click(kButton1);
    ExpectResults(c, gauss, "Gauss once more");
}

// The keys on the boxes: Esc closes the error box and the focus goes back to the button;
// Enter closes the message.
void CheckBoxKeys(Context& c) {
    Program& p = c.program;
    p.SetText(kEdit1, c.wrongHalf);
    p.Click(kButton2);
    auto box = p.WaitForBox();
    if (Check(box.has_value(), "the error box opens")) {
        WaitFor([&] { return GetForegroundWindow() == box->window; });
        PressKey(VK_ESCAPE);
        Check(WaitFor([&] { return !IsWindow(box->window); }), "Esc closes the error box");
        Check(WaitFor([&] { return p.Focused() == p.control(kButton2); }),
              "the focus is back on Button2");
    }
    p.SetText(kEdit1, c.half);
    p.SetText(kEdit2, c.half);
    p.SetText(kEdit3, c.system == "A" ? L"2" : L"5");
    p.Click(kButton3);
    box = p.WaitForBox();
    if (Check(box.has_value(), "the message opens")) {
        WaitFor([&] { return GetForegroundWindow() == box->window; });
        PressKey(VK_RETURN);
        Check(WaitFor([&] { return !IsWindow(box->window); }), "Enter closes the message");
    }
    p.SetText(kEdit3, L"1000");
}

// The program's open boxes.
int OpenBoxes(const Program& p) {
    int open = 0;
    HWND found = nullptr;
    while ((found = FindWindowExW(nullptr, found, L"#32770", nullptr)) != nullptr) {
        open += p.Owns(found) && IsWindowVisible(found) ? 1 : 0;
    }
    return open;
}

// While a box is open the window and its buttons and fields say they are disabled, and
// clicks posted to the buttons, which the box's own loop hands on, start no command: no
// second box, no label changed. The labels stay enabled, not greyed. Once the box is
// closed everything is enabled again.
void CheckNoSecondCommandWhileABoxIsOpen(Context& c) {
    Program& p = c.program;
    const int buttons[] = {kButton1, kButton2, kButton3};
    const auto isLabel = [](int id) {
        return std::wstring(kControls[id - 1].windowClass) == L"Static";
    };
    // Of the form and the controls that take input, or of the labels, those enabled.
    const auto enabled = [&](bool labels) {
        std::vector<std::string> names;
        if (!labels && IsWindowEnabled(p.form())) {
            names.push_back("Form1");
        }
        for (int id = 1; id <= static_cast<int>(std::size(kControls)); ++id) {
            if (isLabel(id) == labels && IsWindowEnabled(p.control(id))) {
                names.push_back(kControls[id - 1].name);
            }
        }
        return names;
    };
    std::size_t labels = 0;
    for (int id = 1; id <= static_cast<int>(std::size(kControls)); ++id) {
        labels += isLabel(id) ? 1 : 0;
    }
    const std::vector<std::wstring> before = p.Results();
    p.SetText(kEdit1, L"abc");
    p.Click(kButton2);
    const auto box = p.WaitForBox();
    if (Check(box.has_value(), "the error box opens")) {
        std::string still;
        for (const std::string& name : enabled(false)) {
            still += " " + name;
        }
        Check(still.empty(),
              "with the box open the window, its buttons and fields say they are disabled; "
              "enabled:" +
                  still);
        Check(enabled(true).size() == labels,
              "with the box open its " + std::to_string(labels) +
                  " labels stay enabled: " + std::to_string(enabled(true).size()));
        Screenshot("boxopen");
        for (int round = 0; round < 3; ++round) {
            for (int id : buttons) {
                p.Click(id);
            }
        }
        // A second box would open as soon as the box's loop takes the first click.
        const bool second = WaitFor([&] { return OpenBoxes(p) > 1; }, 2000);
        Check(!second && p.Results() == before,
              "clicks posted to the three buttons with the box open do nothing: " +
                  std::to_string(OpenBoxes(p)) + " boxes, " + Joined(p.Results()));
        // Boxes that opened all the same are closed, the innermost first.
        while (const auto open = p.OpenBox()) {
            if (!p.CloseBox(*open)) {
                break;
            }
        }
        Check(!p.OpenBox().has_value(), "OK closes the box");
        Check(WaitFor([&] {
                  return enabled(false).size() == 1 + std::size(kControls) - labels &&
                         enabled(true).size() == labels;
              }),
              "once it is closed the window and its controls are enabled again");
    }
    p.SetText(kEdit1, c.half);
}

// Enter and keypad Enter press the focused button, and the focused OK of the box that
// opens; in an edit field they press nothing. Edit1 holds no number meanwhile, so that a
// press of Button2 or Button3 would open a box.
void CheckEnter(Context& c) {
    Program& p = c.program;
    struct Key {
        const char* name;
        bool extended;
    };
    const Key keys[] = {{"Enter", false}, {"keypad Enter", true}};
    if (!Check(p.BringToFront(), "the window comes to the foreground for Enter")) {
        return;
    }
    p.SetText(kEdit1, c.wrongHalf);
    for (const Key& key : keys) {
        const std::string name = key.name;
        if (!Check(p.Focus(kButton2), name + ": Button2 has the focus")) {
            continue;
        }
        PressKey(VK_RETURN, key.extended);
        const auto box = p.WaitForBox();
        if (Check(box.has_value(), name + " presses the focused Button2: the error box opens")) {
            WaitFor([&] { return GetForegroundWindow() == box->window; });
            PressKey(VK_RETURN, key.extended);
            Check(WaitFor([&] { return !IsWindow(box->window); }),
                  name + " presses the error box's OK");
            // The box is done with once the program has given the focus back, after the
            // box's window is gone: a focus put elsewhere before that would be moved.
            WaitFor([&] { return p.Focused() == p.control(kButton2); });
        }
    }
    HWND field = p.control(kEdit3);
    if (Check(p.Focus(kEdit3), "Edit3 has the focus")) {
        const std::wstring before = TextOf(field);
        SendMessageW(field, EM_SETSEL, before.size(), before.size());
        for (const Key& key : keys) {
            PressKey(VK_RETURN, key.extended);
        }
        // Keys are handled in turn: once the 7 typed after them is in the field, the
        // Enters have been, and a box they opened would have taken the 7 instead.
        PressKey('7');
        const bool typed = WaitFor([&] { return TextOf(field) == before + L"7"; });
        Check(typed,
              "Edit3 takes the key typed after Enter and keypad Enter: " + Quoted(TextOf(field)));
        Check(!p.OpenBox().has_value(), "Enter and keypad Enter in an edit field press no button");
    }
    p.SetText(kEdit1, c.half);
    p.SetText(kEdit3, L"1000");
}

// Held down with the X server's own auto-repeat, which a held letter shows in Edit1, Enter
// presses the focused Button2 once: its repeats leave the error box open. Held again after
// the Enter that closes the box, its repeats press Button2 no more.
void CheckHeldEnter(Context& c) {
    Program& p = c.program;
    if (!Check(p.BringToFront(), "the window comes to the foreground for a held key") ||
        !Check(p.Focus(kEdit1), "Edit1 has the focus")) {
        return;
    }
    AskTheCaller("xset r rate 250 30");
    HWND field = p.control(kEdit1);
    SendMessageW(field, EM_SETSEL, 0, -1);
    AskTheCaller("xdotool keydown x");
    const bool repeated = WaitFor([&] { return TextOf(field).size() >= 3; });
    AskTheCaller("xdotool keyup x");
    Check(repeated, "a held key repeats in Edit1: " + Quoted(TextOf(field)));
    if (Check(p.Focus(kButton2), "Button2 has the focus")) {
        AskTheCaller("xdotool keydown Return");
        const auto box = p.WaitForBox();
        // Held for as long as the box could take to go: several repeats.
        const bool gone = box && WaitFor([&] { return !IsWindow(box->window); }, 2000);
        const int open = OpenBoxes(p);
        AskTheCaller("xdotool keyup Return");
        Check(box && !gone && open == 1,
              "a held Enter opens the error box once and its repeats leave it open: " +
                  std::to_string(open) + " open");
        if (box && !gone) {
            AskTheCaller("xdotool keydown Return");
            const bool closed = WaitFor([&] { return !IsWindow(box->window); });
            const bool again = WaitFor([&] { return p.OpenBox().has_value(); }, 2000);
            AskTheCaller("xdotool keyup Return");
            Check(closed && !again,
                  "an Enter held on the box closes it, and its repeats press Button2 no more");
        }
        while (const auto left = p.OpenBox()) {
            if (!p.CloseBox(*left)) {
                break;
            }
        }
    }
    p.SetText(kEdit1, c.half);
}

// A precision of 10,000 characters: the error box stays inside the work area with its OK,
// and shows the text's start and end with an ellipsis for what it leaves out.
void CheckLongText(Context& c) {
    Program& p = c.program;
    std::wstring text;
    // Each round adds two characters, 10,000 in all. The blanks give the box places to wrap at.
    for (int i = 0; i < 5000; ++i) {
        text += L"1 ";
    }
    p.SetText(kEdit1, text);
    // Makes sure the field has cut nothing off, as a shorter text would not put the box to the
    // test.
    Check(TextOf(p.control(kEdit1)).size() == 10000, "Edit1 holds 10000 characters");
    p.Click(kButton2);
    // Twice the usual time, for a box that has a very long text to lay out.
    const auto box = p.WaitForBox(10000);
    if (!Check(box.has_value(), "a 10000-character precision: the error box opens")) {
        return;
    }
    Screenshot("longbox");
    RECT work{}, frame{}, ok{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(box->window, &frame);
    Check(Within(work, frame),
          "the box stays inside the work area " + Geometry(work) + ": " + Geometry(frame));
    const HWND button = GetDlgItem(box->window, IDOK);
    if (button) {
        // Stays empty when there is no OK button; the null test in the check below covers that.
        GetWindowRect(button, &ok);
    }
    // The width is tested as well, because an OK without any size could pass as lying inside.
    Check(button && IsWindowVisible(button) && ok.right > ok.left && Within(frame, ok) &&
              Within(work, ok),
          "its OK is visible inside it: " + Geometry(ok));
    const std::wstring shown = Unwrapped(box->text);
    // Stripped of blanks like the shown text, or the two could not match.
    const std::wstring ending = Unwrapped(L"' is not a valid floating point value.");
    const std::size_t ellipsis = shown.find(L'\x2026');
    // The text has to begin with the quote and the first ones, and end with the full message. The
    // ellipsis has to leave at least one character between itself and that message, so the end of
    // the input shows too. The sizes are compared before they are subtracted, since an unsigned
    // difference would wrap round.
    Check(shown.rfind(L"'11", 0) == 0 && ellipsis != std::wstring::npos &&
              shown.size() > ending.size() && ellipsis + 1 < shown.size() - ending.size() &&
              shown.compare(shown.size() - ending.size(), ending.size(), ending) == 0,
          "its text has an ellipsis in its middle and ends with the message: " +
              Quoted(box->text.substr(0, 12)) + " ... " +
              Quoted(box->text.substr(box->text.size() -
                                      std::min<std::size_t>(box->text.size(), 60))));
    Check(p.CloseBox(*box), "OK closes the box");
    p.SetText(kEdit1, c.half);
}

// A field keeps the first line of what is put into it; a text that starts with a line
// break puts nothing in.
void CheckFirstLine(Context& c) {
    Program& p = c.program;
    HWND field = p.control(kEdit3);
    struct Case {
        const char* how;
        std::wstring before, inserted, after;
    };
    // Each row gives the text before, what is put in at its end, and the text expected: 10 with
    // 77, a break and 88 gives 1077. The separator U+2028 counts as a break as well. That literal
    // is written in two parts because the 6 would otherwise be read as another digit of the
    // escape.
    const Case cases[] = {
        {"pasted", L"10", L"77\r\n88", L"1077"},
        {"pasted", L"10", L"66\n", L"1066"},
        {"pasted", L"10", L"\r\n55", L"10"},
        {"pasted", L"10",
         L"5\x2028"
         L"6",
         L"105"},
        {"replaced", L"10", L"44\r\n33", L"1044"},
    };
    for (const Case& k : cases) {
        p.SetText(kEdit3, k.before);
        // Pasting and EM_REPLACESEL are two ways for text to enter a field, and both have to keep
        // to its first line.
        if (std::string(k.how) == "pasted") {
            Paste(field, k.inserted);
        } else {
            // A position beyond the text means its end, so the caret goes there with nothing
            // selected.
            SendMessageW(field, EM_SETSEL, 0x7FFF, 0x7FFF);
            SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(k.inserted.c_str()));
        }
        std::wstring shown;
        for (wchar_t ch : k.inserted) {
            // Quoted() spells out the carriage return and line feed alone, so the line separator
            // is made readable here first.
            shown += ch == L'\r'    ? L"\\r"
                     : ch == L'\n'  ? L"\\n"
                     : ch == 0x2028 ? L"\\u2028"
                                    : std::wstring(1, ch);
        }
        Check(TextOf(field) == k.after, std::string(k.how) + " " + Quoted(shown) +
                                            " into Edit3 holding " + Quoted(k.before) +
                                            ": it holds " + Quoted(TextOf(field)));
    }
    p.SetText(kEdit3, L"1000");
}

// How many of a control's pixels on the screen are of `colour`.
int PixelsOf(HWND control, COLORREF colour) {
    RECT r{};
    GetWindowRect(control, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    const auto* pixels = static_cast<const BYTE*>(bits);
    int count = 0;
    for (int i = 0; i < width * height; ++i) {
        const BYTE* p = pixels + 4 * i;
        count += RGB(p[2], p[1], p[0]) == colour ? 1 : 0;
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return count;
}

// A field shows its selection while it has the focus and hides it when the focus goes, as
// the screen shows; across the box of a click its text, selection and caret stay.
void CheckFieldFocus(Context& c) {
    Program& p = c.program;
    HWND field = p.control(kEdit1);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const auto shows = [&](bool selection) {
        return WaitFor([&] { return (PixelsOf(field, highlight) > 0) == selection; });
    };
    struct Case {
        const char* what;
        int start, end;
    };
    const std::wstring text = L"1x2y3z4";
    for (const Case& k : {Case{"all of its text selected", 0, 7}, Case{"\"x2y\" selected", 1, 4},
                          Case{"its caret after \"1x\"", 2, 2}}) {
        const bool selection = k.start != k.end;
        const std::string which = std::string("Edit1 with ") + k.what;
        p.SetText(kEdit1, text);
        if (!Check(p.Focus(kEdit1), which + " has the focus")) {
            continue;
        }
        SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(k.start), k.end);
        Check(shows(selection), which + (selection ? " shows its selection" : " shows none"));
        Check(p.Focus(kButton1) && shows(false), which + ", the focus on Button1: shows none");
        Check(p.Focus(kEdit1) && shows(selection),
              which + ", the focus back: " + (selection ? "shows its selection" : "shows none"));
        p.Click(kButton2);
        const auto box = p.WaitForBox();
        Check(box.has_value() && p.CloseBox(*box), which + ": Button2 opens its box, OK closes it");
        DWORD from = 0, to = 0;
        SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                     reinterpret_cast<LPARAM>(&to));
        Check(TextOf(field) == text && from == static_cast<DWORD>(k.start) &&
                  to == static_cast<DWORD>(k.end),
              which + ": after the box it holds " + Quoted(TextOf(field)) + ", selected from " +
                  std::to_string(from) + " to " + std::to_string(to));
        Check(p.Focused() == p.control(kButton2) && shows(false),
              which + ", the focus on Button2 after the box: shows none");
        Check(p.Focus(kEdit1) && shows(selection),
              which + ", the focus back after the box: " +
                  (selection ? "shows its selection" : "shows none"));
    }
    p.SetText(kEdit1, c.half);
}

// The controls scaled in proportion to the font's text height against the designed 13:
// a label is as high as its text, so Label1 gives the measured height.
void CheckScaled(Context& c) {
    Program& p = c.program;
    const RECT heading = InClient(p.form(), p.control(1));
    const int textHeight = heading.bottom - heading.top;
    // A text 26 high gives 2, and a control designed at 16 should then stand at 32.
    const double ratio = textHeight / 13.0;
    // Makes sure the screen really has a larger font: 17 high passes with about 1.31, while 16
    // falls short with about 1.23.
    Check(ratio >= 1.25, "the text is " + std::to_string(textHeight) +
                             " high on this screen, where 13 was designed");
    for (int index = 0; index < static_cast<int>(std::size(kControls)); ++index) {
        const Designed& d = kControls[index];
        HWND control = p.control(index + 1);
        const RECT r = InClient(p.form(), control);
        // Each figure rounded on its own: one pixel either way.
        const auto scaled = [&](int actual, int designed) {
            // With a text height of 17, a designed width of 161 comes to about 210.5, so both 210
            // and 211 pass.
            return std::abs(actual - designed * ratio) <= 1.0;
        };
        const bool isLabel = std::wstring(d.windowClass) == L"Static";
        // A label's width follows its text and font and is not scaled from the design, so it just
        // has to stay inside the window.
        Check(scaled(r.left, d.left) && scaled(r.top, d.top) &&
                  scaled(r.bottom - r.top, d.height) &&
                  (isLabel ? Inside(p.form(), control) : scaled(r.right - r.left, d.width)),
              std::string(d.name) + " is scaled by " + std::to_string(textHeight) +
                  "/13: " + Geometry(r));
    }
    // The result labels have to widen and stay inside the window at this size as well.
    p.Click(kButton1);
    ExpectResults(c, Figures(c.table, c.system, c.separator, "gauss"), "Gauss");
    Screenshot("window");
}

// A session that is not ending leaves the program running; one that ends, ends it with
// exit code 0.
void CheckSessionEnd(const std::wstring& path) {
    Program program(path);
    if (!Check(program.started() && program.WaitForForm(30000),
               "a second start of the program for the session's end")) {
        return;
    }
    Check(program.EndSession(false, 1000) == -1,
          "WM_ENDSESSION with FALSE: the session goes on, and so does the program");
    Check(program.EndSession(true, 10000) == 0,
          "WM_ENDSESSION with TRUE ends the program with exit code 0");
}

// --- What the screen shows.

// Once the figures with the most digits stand in lblX1 to lblX4, each control's text as
// the window reports it and where the screen shows it, for the caller to read off the
// screenshot that follows: "text NAME CLASS LEFT TOP WIDTH HEIGHT TEXT", the client area
// in screen pixels.
void ReportTexts(Context& c) {
    Program& p = c.program;
    const bool iteration = c.system == "A";
    p.SetText(kEdit1, c.half);
    p.SetText(kEdit2, c.half);
    p.Click(iteration ? kButton3 : kButton1);
    ExpectResults(c, Figures(c.table, c.system, c.separator, iteration ? "iteration" : "gauss"),
                  iteration ? "Simple iteration" : "Gauss");
    for (int id = 1; id <= static_cast<int>(std::size(kControls)); ++id) {
        HWND control = p.control(id);
        RECT r{};
        GetClientRect(control, &r);
        MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&r), 2);
        Print("text " + std::string(kControls[id - 1].name) + " " + Utf8(ClassOf(control)) + " " +
              std::to_string(r.left) + " " + std::to_string(r.top) + " " +
              std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top) + " " +
              Utf8(TextOf(control)));
    }
    // Painted whole before the picture: the program's thread paints while this one waits.
    RedrawWindow(p.form(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Screenshot("texts");
}

// --- What a long text costs.

double Milliseconds(const std::function<void()>& step) {
    LARGE_INTEGER frequency{}, start{}, end{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    step();
    QueryPerformanceCounter(&end);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

std::string Figure(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f ms", ms);
    return text;
}

// Once `window`'s program has painted all it had to paint: UpdateWindow on another
// process's window can return before that, and a paint left over would be counted in the
// next step. A message sent waits for the paint under way.
void Painted(HWND window) {
    UpdateWindow(window);
    WaitFor([&] { return !GetUpdateRect(window, nullptr, FALSE); }, 120000);
    SendMessageW(window, WM_NULL, 0, 0);
}

// Measures, and checks nothing of the time: a text of each length set into Edit1 and
// pasted over itself, there and in a bare EDIT of this process beside it (Wine's field
// without the program's first-line filter), a key typed into it, and the click that
// reports it as no number until its box is open, and its OK until the window answers and
// has painted, with the focus elsewhere and in the field.
void MeasureField(Context& c) {
    Program& p = c.program;
    HWND field = p.control(kEdit1);
    HWND bare =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_BORDER | ES_AUTOHSCROLL | WS_VISIBLE,
                        600, 100, 121, 21, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(bare, EM_LIMITTEXT, 0, 0);
    for (int length : {10000, 30000, 60000}) {
        std::wstring text;
        while (static_cast<int>(text.size()) < length) {
            text += L"12.5 -0,75 ";
        }
        text.resize(static_cast<std::size_t>(length));
        // Each step until the field has painted what it did.
        const double set = Milliseconds([&] {
            p.SetText(kEdit1, text);
            Painted(field);
        });
        const double pasted = Milliseconds([&] {
            Paste(field, text, true);
            Painted(field);
        });
        const double bareSet = Milliseconds([&] {
            SendMessageW(bare, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            Painted(bare);
        });
        const double barePasted = Milliseconds([&] {
            Paste(bare, text, true);
            Painted(bare);
        });
        const double key = Milliseconds([&] {
            SendMessageW(field, EM_SETSEL, 3, 3);
            SendMessageW(field, WM_CHAR, L'x', 1);
            Painted(field);
        });
        // The click and its box with the focus elsewhere, then with the focus in the field
        // and its caret at the end, as a paste leaves it, then with all of it selected; the
        // click takes the focus to the button, as the mouse's does.
        struct Focus {
            const char* how;
            bool focused;
            int start, end;
        };
        std::string clicks;
        bool kept = true;
        for (const Focus& f : {Focus{"", false, 0, 0},
                               Focus{" with the caret at its end", true, length + 1, length + 1},
                               Focus{" with all of it selected", true, 0, length + 1}}) {
            if (f.focused) {
                p.Focus(kEdit1);
                SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(f.start), f.end);
                Painted(field);
            }
            std::optional<Box> box;
            const double click = Milliseconds([&] {
                p.Click(kButton2);
                box = p.WaitForBox(120000);
            });
            // Until the window answers again, a message sent to it waiting for its loop, and
            // the field has painted what was left to paint.
            const double closed = Milliseconds([&] {
                if (box) {
                    p.CloseBox(*box);
                }
                SendMessageW(p.form(), WM_NULL, 0, 0);
                Painted(field);
            });
            clicks += std::string(", a click") + f.how + " to its error box " + Figure(click) +
                      ", its OK to the window answering and painted " + Figure(closed);
            if (f.focused) {
                DWORD from = 0, to = 0;
                SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                             reinterpret_cast<LPARAM>(&to));
                kept =
                    kept && from == static_cast<DWORD>(f.start) && to == static_cast<DWORD>(f.end);
            }
        }
        Print("field " + std::to_string(length) + " characters: set " + Figure(set) +
              " (a bare EDIT " + Figure(bareSet) + "), pasted over itself " + Figure(pasted) +
              " (a bare EDIT " + Figure(barePasted) + "), a key " + Figure(key) + clicks +
              (Check(TextOf(field).size() == static_cast<std::size_t>(length) + 1 && kept,
                     "Edit1 holds the text and the key, and its selection across the boxes")
                   ? ""
                   : " (the text or its selection did not hold)"));
    }
    DestroyWindow(bare);
    p.SetText(kEdit1, c.half);
}

// --- The installer.

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) {
        folder = path;
    }
    // The path has to be freed whether the call succeeded or not; freeing null does nothing.
    CoTaskMemFree(path);
    return folder;
}

// True for files and folders alike.
bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A shortcut's target and icon; empty where it cannot be read.
struct Shortcut {
    std::wstring target, icon;
    int iconIndex = 0;
};

// COM has to be initialised on this thread, which wmain does in install mode. One shell link
// object serves both interfaces: the file is loaded through IPersistFile and read back through
// IShellLinkW.
Shortcut ReadShortcut(const std::wstring& path) {
    Shortcut shortcut;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        return shortcut;
    }
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
            wchar_t buffer[MAX_PATH] = {};
            if (SUCCEEDED(link->GetPath(buffer, MAX_PATH, nullptr, 0))) {
                shortcut.target = buffer;
            }
            // Emptied, so that the target cannot be taken for the icon's path.
            buffer[0] = L'\0';
            if (SUCCEEDED(link->GetIconLocation(buffer, MAX_PATH, &shortcut.iconIndex))) {
                shortcut.icon = buffer;
            }
        }
        // Both interfaces hold a reference to the link, so each is released on its own.
        file->Release();
    }
    link->Release();
    return shortcut;
}

// Opened below the current user's root in every function here, so an install for the whole machine
// would not be seen.
const wchar_t kUninstallKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tetrolin";

// No value when it is missing, is not a string or does not fit. Compared with a text, an absent
// value is simply unequal, so the checks need no test of their own for it.
std::optional<std::wstring> RegistryText(const wchar_t* name) {
    wchar_t value[1024] = {};
    // In bytes, not characters, and written back by the call.
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value);
}

std::optional<DWORD> RegistryNumber(const wchar_t* name) {
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

// A key that cannot be opened for reading counts as absent.
bool KeyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// Runs a command line to its end; its exit code, or -1.
long RunToEnd(std::wstring commandLine, DWORD ms) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return -1;
    }
    // Stays in place when the time runs out, so a command that was terminated also gives -1.
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, ms) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &code);
    } else {
        TerminateProcess(process.hProcess, 99);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<long>(code);
}

// A process started with `commandLine`, ended with its exit code or killed.
class Started {
public:
    // `viaChild`: its dialogs are those of a process it starts, whichever shows one.
    explicit Started(std::wstring commandLine, bool viaChild = false) : viaChild_(viaChild) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &process_);
    }
    ~Started() {
        if (started_) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process_.hProcess, 99);
            }
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    // Its visible dialog whose control `id` exists and, where `text` is not empty, whose
    // box text holds `text`.
    HWND Dialog(int id, const std::wstring& text, DWORD ms = 20000) const {
        HWND dialog = nullptr;
        WaitFor(
            [&] {
                HWND found = nullptr;
                while ((found = FindWindowExW(nullptr, found, L"#32770", nullptr)) != nullptr) {
                    DWORD pid = 0;
                    GetWindowThreadProcessId(found, &pid);
                    HWND control = GetDlgItem(found, id);
                    HWND boxText = GetDlgItem(found, 0xFFFF);
                    if ((viaChild_ || pid == process_.dwProcessId) && IsWindowVisible(found) &&
                        control && IsWindowEnabled(control) &&
                        (text.empty() ||
                         (boxText && TextOf(boxText).find(text) != std::wstring::npos))) {
                        dialog = found;
                        return true;
                    }
                }
                return false;
            },
            ms);
        return dialog;
    }
    // Its exit code, or -1 while it runs after `ms`.
    long ExitCode(DWORD ms) const {
        DWORD code = static_cast<DWORD>(-1);
        if (!started_ || WaitForSingleObject(process_.hProcess, ms) != WAIT_OBJECT_0) {
            return -1;
        }
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<long>(code);
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
    bool viaChild_ = false;
};

// The uninstaller as a script runs it and waits for it: a copy outside the folder it
// removes, told that folder with _?=, then the copy deleted. Run from the folder, it
// would start such a copy itself and end at once.
long UninstallAndWait(const std::wstring& folder, bool silent,
                      const std::function<void(Started&)>& answer = {}) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring copy = std::wstring(temp) + L"tetrolin-uninstall.exe";
    if (!CopyFileW((folder + L"\\uninstall.exe").c_str(), copy.c_str(), FALSE)) {
        return -1;
    }
    long code = -1;
    {
        Started uninstaller(L"\"" + copy + L"\"" + (silent ? L" /S" : L"") + L" _?=" + folder);
        if (answer) {
            answer(uninstaller);
        }
        code = uninstaller.ExitCode(60000);
    }
    DeleteFileW(copy.c_str());
    return code;
}

bool ClickWhenThere(HWND dialog, int id) {
    if (!dialog) {
        return false;
    }
    PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    return true;
}

// With TetrolinA running from the install folder, neither the installer nor the
// uninstaller changes anything, and each ends as failed: silent at once, interactive once
// the user has pressed Cancel on the question to close it.
void CheckWhileRunning(const std::wstring& setup, const std::wstring& folder,
                       const std::wstring& menu) {
    Program running(folder + L"\\TetrolinA.exe");
    if (!Check(running.started() && running.WaitForForm(30000),
               "TetrolinA runs from the install folder")) {
        return;
    }
    const auto untouched = [&](const std::string& what) {
        Check(Exists(folder + L"\\TetrolinA.exe") && Exists(folder + L"\\TetrolinB.exe") &&
                  Exists(folder + L"\\uninstall.exe") && Exists(menu + L"\\TetrolinA.lnk") &&
                  Exists(menu + L"\\TetrolinB.lnk") && KeyExists(),
              what + ": the programs, the uninstaller, the shortcuts and the entry stay");
    };
    const long install = RunToEnd(L"\"" + setup + L"\" /S", 60000);
    Check(install != 0 && install != -1,
          "a silent install over it fails with exit code " + std::to_string(install));
    untouched("after it");
    const long uninstall = UninstallAndWait(folder, true);
    Check(uninstall != 0 && uninstall != -1,
          "a silent uninstall fails with exit code " + std::to_string(uninstall));
    untouched("after it");
    // What package managers run: it returns once it has refused, and says so.
    const long entry = RunToEnd(RegistryText(L"QuietUninstallString").value_or(L""), 60000);
    Check(entry == 2, "the entry's quiet uninstall fails with exit code " + std::to_string(entry));
    untouched("after it");

    // Interactive: Install (button 1), Cancel (2) on the question, Close (1).
    const auto refuse = [&](Started& run, const std::string& what) {
        Check(ClickWhenThere(run.Dialog(1, L""), 1), what + ": its first page's button");
        const HWND question = run.Dialog(IDCANCEL, L"TetrolinA.exe");
        Check(question != nullptr, what + " asks to close TetrolinA.exe");
        ClickWhenThere(question, IDCANCEL);
        WaitFor([&] { return !IsWindow(question); });
        // Close (1) where the page enables it, else its Cancel (2) and Yes (6) to the
        // question whether to quit.
        HWND page = run.Dialog(1, L"", 5000);
        if (page) {
            ClickWhenThere(page, 1);
        } else {
            page = run.Dialog(IDCANCEL, L"", 5000);
            ClickWhenThere(page, IDCANCEL);
            ClickWhenThere(run.Dialog(IDYES, L"", 5000), IDYES);
        }
        Check(page != nullptr, what + ": closed after Cancel");
    };
    {
        Started installer(L"\"" + setup + L"\"");
        refuse(installer, "the interactive install");
        const long code = installer.ExitCode(30000);
        Check(code != 0 && code != -1,
              "the interactive install ends with exit code " + std::to_string(code));
    }
    untouched("after it");
    const long code = UninstallAndWait(folder, false, [&](Started& uninstaller) {
        refuse(uninstaller, "the interactive uninstall");
    });
    Check(code != 0 && code != -1,
          "the interactive uninstall ends with exit code " + std::to_string(code));
    untouched("after it");
    {
        // The entry's interactive command: its uninstaller is a process it starts.
        Started entry(RegistryText(L"UninstallString").value_or(L""), true);
        refuse(entry, "the entry's interactive uninstall");
        const long entryCode = entry.ExitCode(30000);
        Check(entryCode == 2,
              "the entry's interactive uninstall ends with exit code " + std::to_string(entryCode));
    }
    untouched("after it");
    Check(running.Close() == 0, "TetrolinA, closed, ends with exit code 0");
}

void CheckInstaller(const std::wstring& setup, const std::string& separator,
                    const std::string& table) {
    // tetrolin-VERSION-setup.exe
    const std::wstring file = setup.substr(setup.find_last_of(L"\\/") + 1);
    const std::wstring version = file.substr(9, file.size() - 9 - 10);
    const std::wstring folder = KnownFolder(FOLDERID_LocalAppData) + L"\\Programs\\Tetrolin";
    const std::wstring menu = KnownFolder(FOLDERID_Programs) + L"\\Tetrolin";
    const std::wstring programs = KnownFolder(FOLDERID_LocalAppData) + L"\\Programs";
    if (!Check(!Exists(programs) && !KeyExists(),
               "nothing of Tetrolin before the install, nor " + Utf8(programs))) {
        return;
    }
    const long installed = RunToEnd(L"\"" + setup + L"\" /S", 60000);
    if (!Check(installed == 0,
               "the silent install ends with exit code 0: " + std::to_string(installed))) {
        return;
    }
    const std::wstring uninstaller = L"\"" + folder + L"\\uninstall.exe\"";
    Check(RegistryText(L"DisplayName") == L"Tetrolin" &&
              RegistryText(L"DisplayVersion") == version &&
              !RegistryText(L"Publisher").value_or(L"").empty(),
          "the uninstall entry names Tetrolin " + Utf8(version) + " and its publisher");
    const std::wstring interactive = RegistryText(L"UninstallString").value_or(L"");
    const std::wstring quiet = RegistryText(L"QuietUninstallString").value_or(L"");
    Check(interactive.find(uninstaller) != std::wstring::npos &&
              quiet.find(uninstaller) != std::wstring::npos &&
              quiet.find(L" /S ") != std::wstring::npos &&
              interactive.find(L" /S ") == std::wstring::npos &&
              Exists(folder + L"\\uninstall.exe"),
          "its uninstall commands run " + Utf8(uninstaller) + ", the quiet one with /S");
    const std::wstring icon = RegistryText(L"DisplayIcon").value_or(L"");
    Check(Exists(icon.substr(0, icon.find(L','))), "its icon is a file: " + Utf8(icon));
    Check(RegistryNumber(L"NoModify") == 1u && RegistryNumber(L"NoRepair") == 1u,
          "it offers neither modify nor repair");
    WIN32_FILE_ATTRIBUTE_DATA a{}, b{};
    GetFileAttributesExW((folder + L"\\TetrolinA.exe").c_str(), GetFileExInfoStandard, &a);
    GetFileAttributesExW((folder + L"\\TetrolinB.exe").c_str(), GetFileExInfoStandard, &b);
    const DWORD programsKiB = (a.nFileSizeLow + b.nFileSizeLow) / 1024;
    const DWORD estimated = RegistryNumber(L"EstimatedSize").value_or(0);
    Check(estimated >= programsKiB && estimated < 2 * programsKiB + 1024,
          "its estimated size, " + std::to_string(estimated) + " KiB, covers the programs' " +
              std::to_string(programsKiB) + " KiB");

    for (const char* system : {"A", "B"}) {
        const std::wstring name = L"Tetrolin" + Wide(system);
        const Shortcut shortcut = ReadShortcut(menu + L"\\" + name + L".lnk");
        const std::wstring target = folder + L"\\" + name + L".exe";
        Check(_wcsicmp(shortcut.target.c_str(), target.c_str()) == 0,
              "the Start menu's " + Utf8(name) + " points at " + Utf8(shortcut.target));
        HICON large = nullptr;
        const UINT icons =
            ExtractIconExW(shortcut.icon.c_str(), shortcut.iconIndex, &large, nullptr, 1);
        Check(icons >= 1 && large != nullptr, "its icon comes from " + Utf8(shortcut.icon) + "," +
                                                  std::to_string(shortcut.iconIndex));
        if (large) {
            DestroyIcon(large);
        }
        Program program(shortcut.target);
        Context c{program, system, separator, table, L"0.5", L"0,5"};
        if (Check(program.started() && program.WaitForForm(30000),
                  Utf8(name) + " starts from the shortcut's target")) {
            program.Click(kButton1);
            ExpectResults(c, Figures(table, system, separator, "gauss"), Utf8(name) + "'s Gauss");
            Check(program.Close() == 0, "closing " + Utf8(name) + " ends it with exit code 0");
        }
    }

    CheckWhileRunning(setup, folder, menu);

    // The entry's quiet command, as package managers run it: it returns once everything is
    // gone.
    const long code = RunToEnd(RegistryText(L"QuietUninstallString").value_or(L""), 60000);
    Check(code == 0, "the entry's quiet uninstall ends with exit code " + std::to_string(code));
    Check(!Exists(folder), "the install folder is gone: " + Utf8(folder));
    Check(!Exists(programs), "so is " + Utf8(programs) + ", which the install made");
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((std::wstring(temp) + L"~nsu*").c_str(), &found);
    Check(search == INVALID_HANDLE_VALUE && !Exists(std::wstring(temp) + L"tetrolin-uninstall.exe"),
          "no copy of the uninstaller is left in " + Utf8(temp));
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
    }
    Check(!Exists(menu), "the Start menu folder is gone: " + Utf8(menu));
    Check(!KeyExists(), "the uninstall entry is gone");
}

// --- The installer on a full disk.

std::optional<ULONGLONG> FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    return (ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

// Fills `drive` with a file of its own until only `room` bytes are free; removed when
// this ends.
class Filler {
public:
    Filler(const std::wstring& drive, ULONGLONG room) : path_(drive + L"\\filler.bin") {
        ULARGE_INTEGER free{};
        GetDiskFreeSpaceExW((drive + L"\\").c_str(), &free, nullptr, nullptr);
        const HANDLE file =
            CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        // Written, not only sized: a file that is only sized holds no room on the disk.
        const std::vector<char> chunk(1 << 20, '\0');
        ULONGLONG left = free.QuadPart > room ? free.QuadPart - room : 0;
        while (file != INVALID_HANDLE_VALUE && left > 0) {
            const DWORD size = static_cast<DWORD>(std::min<ULONGLONG>(left, chunk.size()));
            DWORD written = 0;
            if (!WriteFile(file, chunk.data(), size, &written, nullptr) || written == 0) {
                break;
            }
            left -= written;
        }
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
    }
    ~Filler() { DeleteFileW(path_.c_str()); }
    Filler(const Filler&) = delete;
    Filler& operator=(const Filler&) = delete;

private:
    std::wstring path_;
};

void CheckFullDisk(const std::wstring& setup, const std::wstring& drive) {
    const std::wstring folder = drive + L"\\Tetrolin";
    const std::wstring menu = KnownFolder(FOLDERID_Programs) + L"\\Tetrolin";
    const std::wstring install = L"\"" + setup + L"\" /S /D=" + folder;
    const wchar_t* files[] = {L"TetrolinA.exe", L"TetrolinB.exe", L"uninstall.exe"};
    // Room for one program of 0.8 MB and not for two, and none at all.
    const struct {
        const char* what;
        ULONGLONG room;
    } disks[] = {{"with room for one program", 1 << 20}, {"on a full disk", 0}};

    for (const auto& disk : disks) {
        Filler filler(drive, disk.room);
        const long code = RunToEnd(install, 60000);
        Check(code == 2, std::string("an install ") + disk.what + " fails with exit code " +
                             std::to_string(code));
        Check(!Exists(folder) && !Exists(menu) && !KeyExists(),
              std::string("and leaves no folder, no shortcut and no entry"));
    }

    if (!Check(RunToEnd(install, 60000) == 0, "with room, the install ends with exit code 0")) {
        return;
    }
    std::vector<std::optional<ULONGLONG>> sizes;
    for (const wchar_t* file : files) {
        sizes.push_back(FileSize(folder + L"\\" + file));
    }
    Check(sizes[0] && sizes[1] && *sizes[0] < (1 << 20) && *sizes[0] + *sizes[1] > (1 << 20),
          "each program, " + std::to_string(sizes[0].value_or(0)) +
              " bytes, fits in the room for one and two do not");
    {
        Filler filler(drive, 1 << 20);
        const long code = RunToEnd(install, 60000);
        Check(code == 2,
              "an update with room for one program fails with exit code " + std::to_string(code));
    }
    bool whole =
        KeyExists() && Exists(menu + L"\\TetrolinA.lnk") && Exists(menu + L"\\TetrolinB.lnk");
    for (std::size_t i = 0; i < std::size(files); ++i) {
        const std::wstring path = folder + L"\\" + files[i];
        whole = whole && FileSize(path) == sizes[i] && !Exists(path + L".new") &&
                !Exists(path + L".old");
    }
    Check(whole, "and leaves the earlier install whole: its files, shortcuts and entry");

    const long code = RunToEnd(RegistryText(L"QuietUninstallString").value_or(L""), 60000);
    Check(code == 0 && !Exists(folder) && !Exists(menu) && !KeyExists(),
          "the entry's quiet uninstall then removes it: exit code " + std::to_string(code));
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 6) {
        Print(
            "usage: window_driver check|scaled|start|field|texts|install|fulldisk PROGRAM.exe "
            "A|B SEPARATOR FIGURES.txt");
        return 2;
    }
    const std::wstring mode = argv[1];
    const std::string separator = Utf8(argv[4]);
    if (mode == L"install" || mode == L"fulldisk") {
        CoInitialize(nullptr);
        if (mode == L"install") {
            CheckInstaller(argv[2], separator, Utf8(argv[5]));
        } else {
            CheckFullDisk(argv[2], argv[3]);
        }
        CoUninitialize();
        Print(std::to_string(passed) + " passed, " + std::to_string(failed) + " failed");
        return failed == 0 ? 0 : 1;
    }
    Program program(argv[2]);
    Context c{program, Utf8(argv[3]), separator, Utf8(argv[5]), L"0.5", L"0,5"};
    if (separator == ",") {
        std::swap(c.half, c.wrongHalf);
    }
    wchar_t decimal[8] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8);
    Check(Utf8(decimal) == separator, "the user locale's decimal separator is " + Utf8(decimal));

    if (Check(program.started(), "the program starts") &&
        Check(program.WaitForForm(30000), "its window TForm1 \"Form1\" appears")) {
        if (mode == L"check") {
            CheckLayout(c);
            CheckSystemIds(c);
            CheckTabOrder(c);
            CheckFocusReturns(c);
            CheckCommands(c);
            CheckBoxKeys(c);
            CheckNoSecondCommandWhileABoxIsOpen(c);
            CheckEnter(c);
            CheckHeldEnter(c);
            CheckLongText(c);
            CheckFirstLine(c);
            CheckFieldFocus(c);
        } else if (mode == L"scaled") {
            CheckScaled(c);
        } else if (mode == L"field") {
            MeasureField(c);
        } else if (mode == L"texts") {
            ReportTexts(c);
        } else {
            program.Click(kButton1);
            ExpectResults(c, Figures(c.table, c.system, c.separator, "gauss"), "Gauss");
        }
        Check(program.Close() == 0, "closing the window ends the program with exit code 0");
        if (mode == L"check") {
            CheckSessionEnd(argv[2]);
        }
    }
    Print(std::to_string(passed) + " passed, " + std::to_string(failed) + " failed");
    return failed == 0 ? 0 : 1;
}
