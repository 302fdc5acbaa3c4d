#pragma once

// A toolkit that shows nothing: it keeps what the front asks of it, so that the front and
// the main window are tested on every build, without a window system.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Utf8.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FormDefinition.h"
#include "platform/vcl/LineBreak.h"
#include "platform/vcl/Native.h"

namespace fake {

// What a dialog showed.
struct Shown {
    std::string kind;  // "message" or "error"
    std::string title;
    std::string text;
    bool operator==(const Shown&) const = default;
};

// Boxes that block, as the desktop's: each is closed before its call returns. Given
// `open`, boxes that do not, as the page's: each stays open, its closing kept there, until
// the test calls it.
class Dialogs : public vcl::TDialogs {
public:
    explicit Dialogs(std::vector<Shown>& shown, std::vector<vcl::TBoxClosed>* open = nullptr)
        : shown_(shown), open_(open) {}
    void ShowMessage(const std::string& title, const std::string& text,
                     vcl::TBoxClosed closed) override {
        show({"message", title, text}, std::move(closed));
    }
    void ShowError(const std::string& title, const std::string& text,
                   vcl::TBoxClosed closed) override {
        show({"error", title, text}, std::move(closed));
    }

private:
    void show(Shown box, vcl::TBoxClosed closed) {
        shown_.push_back(std::move(box));
        if (open_) {
            open_->push_back(std::move(closed));
        } else {
            closed();
        }
    }

    std::vector<Shown>& shown_;
    std::vector<vcl::TBoxClosed>* open_;
};

class Control {
public:
    virtual ~Control() = default;
    std::string name;
    vcl::TRect bounds;
    // Where its window keeps the control that has the focus.
    const Control** windowFocus = nullptr;
};

// A button or a field; a disabled one loses the focus, as on every toolkit.
template <class Native>
class FocusableControl : public Native, public Control {
public:
    void SetEnabled(bool enable) override {
        enabled = enable;
        if (!enable && HasFocus()) {
            *windowFocus = nullptr;
        }
    }
    bool HasFocus() const override { return *windowFocus == this; }
    void SetFocus() override { *windowFocus = this; }
    bool enabled = true;
};

class Label : public vcl::native::Label, public Control {
public:
    std::string Caption() const override { return caption; }
    void SetCaption(const std::string& text) override { caption = text; }
    void SetFocusControl(vcl::native::Control& control) override { focusControl = &control; }
    std::string caption;
    vcl::native::Control* focusControl = nullptr;
};

class Button : public FocusableControl<vcl::native::Button> {
public:
    std::string Caption() const override { return caption; }
    void SetCaption(const std::string& text) override { caption = text; }
    void Click() override {
        if (pressed) {
            pressed();
        }
    }
    void SetOnClick(std::function<void()> handler) override { pressed = std::move(handler); }
    std::string caption;
    std::function<void()> pressed;
};

// Keeps the first line of what it is given by the front's rule, as a native single-line
// field does.
class Edit : public FocusableControl<vcl::native::Edit> {
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& given) override {
        const std::string_view all(given);
        std::size_t end = 0;
        while (end < all.size()) {
            const std::size_t length = std::max<std::size_t>(
                rtl::Utf8CharacterLength(all.substr(end)), 1);  // a stray byte as one
            if (vcl::IsLineBreak(unit(all.substr(end, length)))) {
                break;
            }
            end += length;
        }
        text = given.substr(0, end);
    }
    std::string text;

private:
    // The UTF-16 unit of a character of one to three bytes; 0, no line break, for one of
    // four, which UTF-16 writes as two.
    static char16_t unit(std::string_view c) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned>(c[i]) & 0xFFu; };
        switch (c.size()) {
            case 1:
                return static_cast<char16_t>(byte(0));
            case 2:
                return static_cast<char16_t>((byte(0) & 0x1F) << 6 | (byte(1) & 0x3F));
            case 3:
                return static_cast<char16_t>((byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 |
                                             (byte(2) & 0x3F));
            default:
                return 0;
        }
    }
};

class Window : public vcl::native::Window {
public:
    Window(const vcl::FormDefinition& definition, vcl::TRect outer, vcl::native::FormFont font)
        : name(definition.name), caption(definition.caption), outer(outer), font(font) {}
    std::string Caption() const override { return caption; }
    std::unique_ptr<vcl::native::Label> AddLabel(const std::string& name, vcl::TRect bounds,
                                                 const std::string& text) override {
        auto label = placed(std::make_unique<Label>(), name, bounds);
        label->caption = text;
        return label;
    }
    std::unique_ptr<vcl::native::Button> AddButton(const std::string& name, vcl::TRect bounds,
                                                   const std::string& text) override {
        auto button = placed(std::make_unique<Button>(), name, bounds);
        button->caption = text;
        return button;
    }
    std::unique_ptr<vcl::native::Edit> AddEdit(const std::string& name, vcl::TRect bounds,
                                               const std::string& text) override {
        auto edit = placed(std::make_unique<Edit>(), name, bounds);
        edit->SetText(text);
        return edit;
    }
    void SetTabOrder(const std::vector<vcl::native::Control*>& order) override {
        tabOrder.clear();
        for (vcl::native::Control* control : order) {
            tabOrder.push_back(dynamic_cast<Control*>(control)->name);
        }
        focus = order.empty() ? nullptr : dynamic_cast<Control*>(order.front());
    }
    void Show() override { shown = true; }

    // The control made with `name`; nullptr where there is none.
    const Control* Find(const std::string& wanted) const {
        const auto found = std::find_if(controls.begin(), controls.end(),
                                        [&](const Control* c) { return c->name == wanted; });
        return found == controls.end() ? nullptr : *found;
    }

    std::string name, caption;
    vcl::TRect outer;
    vcl::native::FormFont font;
    std::vector<const Control*> controls;  // in the order they were made
    std::vector<std::string> tabOrder;
    const Control* focus = nullptr;  // the first of the tab order at first
    bool shown = false;

private:
    template <class Made>
    std::unique_ptr<Made> placed(std::unique_ptr<Made> control, const std::string& name,
                                 vcl::TRect bounds) {
        control->name = name;
        control->bounds = bounds;
        control->windowFocus = &focus;
        controls.push_back(control.get());
        return control;
    }
};

// How a family of the fake's fonts is drawn.
struct FontFace {
    int characterWidth = 4;  // each character's width at the normal width
    bool bitmap = false;
    // At widths below this step the minus sign shrinks to `shortMinus` columns, as a
    // narrowed face loses a stroke.
    int minusLostBelow = 0;
    int shortMinus = 1;
};

// Fonts whose text is `|height| + 2` pixels high, and each character, at the normal width
// of `normalWidth` steps, as wide as its face says; narrowed in steps, rounded up, as Qt's
// stretch and GDI's average widths, and `narrowedExtra` pixels wider, as a face narrowed
// out of proportion. The ink of a text leaves out the last column of its advance.
class FontMetrics : public vcl::native::FontMetrics {
public:
    FontMetrics(int height, FontFace face, int normalWidth, int narrowedExtra)
        : height_(std::abs(height)),
          face_(face),
          normalWidth_(normalWidth),
          narrowedExtra_(narrowedExtra) {}
    int TextHeight() const override { return height_ + 2; }
    int NormalWidth() const override { return normalWidth_; }
    int TextWidth(const std::string& text, int width) const override {
        // Counted in characters: the bytes that begin one in UTF-8.
        const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        const int normal = static_cast<int>(characters) * face_.characterWidth;
        return width == normalWidth_
                   ? normal
                   : (normal * width + normalWidth_ - 1) / normalWidth_ + narrowedExtra_;
    }
    int InkWidth(const std::string& text, int width) const override {
        if (text == "-" && width < face_.minusLostBelow) {
            return face_.shortMinus;
        }
        return std::max(0, TextWidth(text, width) - 1);
    }
    bool Bitmap() const override { return face_.bitmap; }

private:
    int height_;
    FontFace face_;
    int normalWidth_, narrowedExtra_;
};

class Toolkit : public vcl::native::Toolkit {
public:
    std::string ProgramPath() const override { return programPath; }
    std::string LowerCase(std::string_view text) const override {
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
        return lower;
    }
    rtl::TFormatSettings ReadFormatSettings() const override {
        ++settingsRead;
        return settings;
    }
    void SetOnSettingsChange(std::function<void()> changed) override {
        settingsChanged = std::move(changed);
    }
    std::unique_ptr<vcl::TDialogs> CreateDialogs() override {
        return std::make_unique<Dialogs>(shown, boxesBlock ? nullptr : &openBoxes);
    }
    bool HasFontFamily(const std::string& family, int, const std::string&) const override {
        return faces.contains(family);
    }
    std::unique_ptr<vcl::native::FontMetrics> MeasureFont(const std::string& family,
                                                          int height) override {
        const auto face = faces.find(family);
        return std::make_unique<FontMetrics>(
            height, face == faces.end() ? FontFace{substituteWidth} : face->second, normalWidth,
            narrowedExtra);
    }
    std::unique_ptr<vcl::native::Window> CreateWindow(const vcl::FormDefinition& definition,
                                                      vcl::TRect outer,
                                                      const vcl::native::FormFont& font) override {
        auto window = std::make_unique<Window>(definition, outer, font);
        windows.push_back(window.get());
        return window;
    }
    void ReleaseMouseCapture() override { ++captureReleases; }
    void Run(vcl::native::Window& main, const std::function<const std::string&()>& title) override {
        main.Show();
        ran = &main;
        runTitle = title();
    }

    // The system reports that the user changed the settings to `changed`.
    void ChangeSettings(rtl::TFormatSettings changed) {
        settings = changed;
        if (settingsChanged) {
            settingsChanged();
        }
    }

    std::string programPath = "/opt/tetrolin/TETROLINA.EXE";
    rtl::TFormatSettings settings;
    mutable int settingsRead = 0;
    std::function<void()> settingsChanged;
    // The installed families and how they are drawn; another family, of characters
    // `substituteWidth` wide, stands in for what is missing.
    std::map<std::string, FontFace> faces{{"DejaVu Sans Condensed", {}}};
    int substituteWidth = 6;
    int normalWidth = 100;
    int narrowedExtra = 0;
    std::vector<Shown> shown;
    // Whether its boxes block; where they do not, the closing of each open one.
    bool boxesBlock = true;
    std::vector<vcl::TBoxClosed> openBoxes;
    std::vector<Window*> windows;  // every window made, the last one last
    int captureReleases = 0;
    vcl::native::Window* ran = nullptr;
    std::string runTitle;  // the application title that Run was given
};

}  // namespace fake
