#pragma once

// What a toolkit gives the window layer: the classes of this folder stand in front of it
// and name none of its types. The toolkit measures and shows; the front decides. One back
// end is built in, chosen when the project is configured; it defines StartToolkit.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Geometry.h"

namespace vcl {

class TDialogs;
struct FormDefinition;
enum class InputKind;

namespace native {

// A control of a window; the window owns what it shows, this only refers to it.
class Control {
public:
    virtual ~Control() = default;
};

// Sizes itself to its text; never takes the focus.
class Label : public Control {
public:
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The control a screen reader names by this label's text.
    virtual void SetFocusControl(Control& control) = 0;
};

// A control that takes the focus: a button or a field. While a box is open the front
// disables it; a disabled control takes no input, from the user or a screen reader, and
// says that it is disabled.
class Focusable : public Control {
public:
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool HasFocus() const = 0;
    // Gives it the focus, its window made the active one.
    virtual void SetFocus() = 0;
};

// A plain push button that Space, Enter and keypad Enter press when it has the focus.
class Button : public Focusable {
public:
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // Presses the button as the mouse does.
    virtual void Click() = 0;
    // Called on every press; it must not throw.
    virtual void SetOnClick(std::function<void()> pressed) = 0;
};

// A single-line bordered field with no length limit of its own, which keeps only the
// first line of any text put into it and selects its whole text when entered by keyboard.
class Edit : public Focusable {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    // The keys an on-screen keyboard offers first; a toolkit without one has nothing to do.
    virtual void SetInputKind(InputKind) {}
};

// A font as the screen shows it, in a family and at a height as designed.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // The height of its text, in pixels, at its normal width.
    virtual int TextHeight() const = 0;
    // The toolkit narrows a font in steps: its normal width is this many of them.
    virtual int NormalWidth() const = 0;
    // How wide `text` is, in pixels, in the font `width` steps wide.
    virtual int TextWidth(const std::string& text, int width) const = 0;
    // How many pixel columns the ink of `text` covers as the screen draws it in the font
    // `width` steps wide: a narrowed face may draw a short stroke as a dot, or not at all.
    virtual int InkWidth(const std::string& text, int width) const = 0;
    // Whether the face is drawn from bitmaps, which lose whole pixel columns, and strokes
    // with them, when the toolkit narrows them.
    virtual bool Bitmap() const = 0;
};

// The font a form's window shows, as the front chose it.
struct FormFont {
    std::string family;
    int height = 0;  // as designed: negative, the character height in pixels at 96 per inch
    int width = 0;   // 0 for the normal width; else this many of FontMetrics's steps
};

// A top-level window as a form definition describes it, hidden until shown.
class Window {
public:
    virtual ~Window() = default;
    virtual std::string Caption() const = 0;
    // Each control is made with its text and placed at `bounds`, in pixels of the client
    // area, already scaled.
    virtual std::unique_ptr<Label> AddLabel(const std::string& name, TRect bounds,
                                            const std::string& caption) = 0;
    virtual std::unique_ptr<Button> AddButton(const std::string& name, TRect bounds,
                                              const std::string& caption) = 0;
    virtual std::unique_ptr<Edit> AddEdit(const std::string& name, TRect bounds,
                                          const std::string& text) = 0;
    // The controls that take the focus, in the order Tab goes; the first has the focus
    // when the window first becomes active.
    virtual void SetTabOrder(const std::vector<Control*>& order) = 0;
    virtual void Show() = 0;
};

// The toolkit, started once per process.
class Toolkit {
public:
    virtual ~Toolkit() = default;
    // The full path of the program file, as the system reports it.
    virtual std::string ProgramPath() const = 0;
    // Lower-cases UTF-8 text as the user's locale does.
    virtual std::string LowerCase(std::string_view text) const = 0;
    // The number-format settings of the user's locale, read anew on each call.
    virtual rtl::TFormatSettings ReadFormatSettings() const = 0;
    // `changed` is called when the system reports a change of the user's settings.
    virtual void SetOnSettingsChange(std::function<void()> changed) = 0;
    // The system's own message dialog and error box.
    virtual std::unique_ptr<TDialogs> CreateDialogs() = 0;
    // Whether the system has the font `family` itself, rather than a substitute for it,
    // with a glyph of its own for every character of `texts` (UTF-8).
    virtual bool HasFontFamily(const std::string& family, int height,
                               const std::string& texts) const = 0;
    // The font `family` at the designed `height` (FormFont), or what stands in for it.
    virtual std::unique_ptr<FontMetrics> MeasureFont(const std::string& family, int height) = 0;
    // The window of `definition` in `font`, its outer frame, title bar included, at
    // `outer` or moved just enough to lie on the screen; no controls yet.
    virtual std::unique_ptr<Window> CreateWindow(const FormDefinition& definition, TRect outer,
                                                 const FormFont& font) = 0;
    // Ends a capture of the mouse by any window of the program.
    virtual void ReleaseMouseCapture() = 0;
    // Shows `main` and processes events until it is closed. `title` gives the application
    // title, for a toolkit that shows the running program apart from its windows: a page
    // in its tab.
    virtual void Run(Window& main, const std::function<const std::string&()>& title) = 0;
};

// Starts the toolkit quietly; it reads no command line. Where no window can be opened it
// says why in one line on standard error and ends the process with exit code 1.
std::unique_ptr<Toolkit> StartToolkit(const char* programName);

}  // namespace native
}  // namespace vcl
