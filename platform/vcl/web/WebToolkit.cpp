#include "platform/vcl/web/WebToolkit.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/vcl/LineBreak.h"
#include "platform/vcl/web/Page.h"
#include "platform/vcl/web/PageDialogs.h"
#include "platform/vcl/web/PageForm.h"

namespace vcl {

std::unique_ptr<native::Toolkit> native::StartToolkit(const char* programName) {
    if (!web::page::HasDocument()) {
        std::fputs("cannot open a window: there is no page to show it in\n", stderr);
        std::exit(1);
    }
    return std::make_unique<web::WebToolkit>(programName);
}

namespace web {

namespace {

// The browser calls the page's events from its own loop, which no exception may cross:
// the front's error report has caught what the handlers throw, so what arrives here
// (memory running out) ends the program.
template <class Event>
void guarded(Event&& event) noexcept {
    try {
        event();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "an exception left a page event: %s\n", e.what());
        std::abort();
    } catch (...) {
        std::fputs("an exception left a page event\n", stderr);
        std::abort();
    }
}

}  // namespace

WebToolkit* WebToolkit::running_ = nullptr;

WebToolkit::WebToolkit(const char* programName) : programPath_(programName ? programName : "") {
    running_ = this;
}

WebToolkit::~WebToolkit() {
    running_ = nullptr;
}

std::string WebToolkit::LowerCase(std::string_view text) const {
    return page::LowerCase(std::string(text));
}

rtl::TFormatSettings WebToolkit::ReadFormatSettings() const {
    return {.decimalSeparator = rtl::TSeparator::FromText(page::DecimalSeparator()).value_or('.')};
}

void WebToolkit::SetOnSettingsChange(std::function<void()> changed) {
    settingsChanged_ = std::move(changed);
}

std::unique_ptr<TDialogs> WebToolkit::CreateDialogs() {
    return std::make_unique<PageDialogs>(*this);
}

// The page embeds its one font, cut to every character the page can show.
bool WebToolkit::HasFontFamily(const std::string& family, int, const std::string&) const {
    return page::HasFontFamily(family);
}

std::unique_ptr<native::FontMetrics> WebToolkit::MeasureFont(const std::string& family,
                                                             int height) {
    return std::make_unique<PageFontMetrics>(family, height);
}

std::unique_ptr<native::Window> WebToolkit::CreateWindow(const FormDefinition& definition,
                                                         TRect outer,
                                                         const native::FormFont& font) {
    return std::make_unique<PageForm>(definition, outer, font, *this);
}

void WebToolkit::ReleaseMouseCapture() {
    // The page's elements capture no pointer: a button's click comes when it is released.
}

void WebToolkit::Run(native::Window& main, const std::function<const std::string&()>& title) {
    // The tab stands where the desktop's taskbar button does, which bears the application
    // title; the form's own caption names its region.
    page::SetTitle(title());
    main.Show();
    emscripten_exit_with_live_runtime();
    std::abort();
}

void WebToolkit::Press(int element) const {
    if (const auto button = buttons_.find(element); button != buttons_.end()) {
        button->second->Press();
    }
}

void WebToolkit::SettingsChanged() const {
    if (settingsChanged_) {
        settingsChanged_();
    }
}

void WebToolkit::Register(int element, PageButton* button) {
    buttons_[element] = button;
}

void WebToolkit::Unregister(int element) {
    buttons_.erase(element);
}

int WebToolkit::OpenBox(TBoxClosed closed) {
    openBoxes_[++boxes_] = std::move(closed);
    return boxes_;
}

// Taken out before it is called: what it does may open the next box.
void WebToolkit::BoxClosed(int box) {
    if (auto open = openBoxes_.extract(box)) {
        open.mapped()();
    }
}

}  // namespace web
}  // namespace vcl

// The page's events, called by page.js.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tetrolin_pressed(int element) {
    vcl::web::guarded([&] {
        if (const auto* toolkit = vcl::web::WebToolkit::Running()) {
            toolkit->Press(element);
        }
    });
}

EMSCRIPTEN_KEEPALIVE void tetrolin_box_closed(int box) {
    vcl::web::guarded([&] {
        if (auto* toolkit = vcl::web::WebToolkit::Running()) {
            toolkit->BoxClosed(box);
        }
    });
}

EMSCRIPTEN_KEEPALIVE void tetrolin_settings_changed() {
    vcl::web::guarded([] {
        if (const auto* toolkit = vcl::web::WebToolkit::Running()) {
            toolkit->SettingsChanged();
        }
    });
}

// How many UTF-16 units of `text` a field keeps of it: the front's rule for every field.
EMSCRIPTEN_KEEPALIVE int tetrolin_first_line(const char16_t* text, int length) {
    return static_cast<int>(
        vcl::FirstLine(std::u16string_view(text, static_cast<std::size_t>(length))).size());
}
}
