#include "platform/vcl/web/Page.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// Each call hands its texts to page.js, which holds the elements; a text coming back is
// UTF-8 in memory that page.js allocates and the caller frees. The bodies are JavaScript,
// which clang-format would take for C++.
// clang-format off

EM_JS(int, tetrolin_page_has_document, (), { return typeof document === "object" ? 1 : 0; });
EM_JS(int, tetrolin_page_has_font_family, (const char* family),
      { return Module.page.family === UTF8ToString(family) ? 1 : 0; });
EM_JS(int, tetrolin_page_text_height, (const char* family, int pixels),
      { return Module.page.textHeight(UTF8ToString(family), pixels); });
EM_JS(int, tetrolin_page_text_width,
      (const char* family, int pixels, const char* text, int percent),
      { return Module.page.textWidth(UTF8ToString(family), pixels, UTF8ToString(text), percent); });
EM_JS(void, tetrolin_page_set_title, (const char* title),
      { document.title = UTF8ToString(title); });
EM_JS(void, tetrolin_page_create_form,
      (const char* caption, int width, int height, const char* family, int pixels, int percent), {
          Module.page.createForm(UTF8ToString(caption), width, height, UTF8ToString(family), pixels,
                                 percent);
      });
EM_JS(int, tetrolin_page_add,
      (int kind, int left, int top, int width, int height, const char* text),
      { return Module.page.add(kind, left, top, width, height, UTF8ToString(text)); });
EM_JS(char*, tetrolin_page_text, (int element),
      { return Module.page.allocated(Module.page.text(element)); });
EM_JS(void, tetrolin_page_set_text, (int element, const char* text),
      { Module.page.setText(element, UTF8ToString(text)); });
EM_JS(void, tetrolin_page_set_input_mode, (int element, int mode),
      { Module.page.setInputMode(element, mode); });
EM_JS(void, tetrolin_page_set_enabled, (int element, int enabled),
      { Module.page.setEnabled(element, enabled !== 0); });
EM_JS(int, tetrolin_page_has_focus, (int element), { return Module.page.hasFocus(element) ? 1 : 0; });
EM_JS(void, tetrolin_page_focus, (int element), { Module.page.focus(element); });
EM_JS(void, tetrolin_page_set_prompt, (int label, int control),
      { Module.page.setPrompt(label, control); });
EM_JS(void, tetrolin_page_set_tab_order, (const int* elements, int count), {
    Module.page.setTabOrder(Array.from(HEAP32.subarray(elements >> 2, (elements >> 2) + count)));
});
EM_JS(void, tetrolin_page_show_form, (), { Module.page.showForm(); });
EM_JS(char*, tetrolin_page_decimal_separator, (),
      { return Module.page.allocated(Module.page.decimalSeparator()); });
EM_JS(char*, tetrolin_page_lower_case, (const char* text),
      { return Module.page.allocated(Module.page.lowerCase(UTF8ToString(text))); });
EM_JS(char16_t*, tetrolin_page_utf16, (const char* text, int* length), {
    const string = UTF8ToString(text);
    HEAP32[length >> 2] = string.length;
    return Module.page.allocated16(string);
});
EM_JS(void, tetrolin_page_dialog_area, (int error, int* area), {
    const measured = Module.page.dialogArea(error !== 0);
    const at = area >> 2;
    HEAP32[at] = measured.width;
    HEAP32[at + 1] = measured.available;
    HEAP32[at + 2] = measured.besides;
    HEAP32[at + 3] = measured.line;
    HEAP32[at + 4] = measured.averageWidth;
});
EM_JS(int, tetrolin_page_fitting, (const char16_t* text, int length, int width),
      { return Module.page.fitting(Module.page.utf16(text, length), width); });
EM_JS(void, tetrolin_page_show_dialog,
      (const char* title, const char16_t* shown, int shownLength, const char16_t* spoken,
       int spokenLength, int error, int box),
      {
          Module.page.showDialog(UTF8ToString(title), Module.page.utf16(shown, shownLength),
                                 Module.page.utf16(spoken, spokenLength), error !== 0, box);
      });
// clang-format on

namespace vcl::web::page {

namespace {

std::string taken(char* text) {
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return owned ? std::string(owned.get()) : std::string();
}

}  // namespace

bool HasDocument() {
    return tetrolin_page_has_document() != 0;
}

bool HasFontFamily(const std::string& family) {
    return tetrolin_page_has_font_family(family.c_str()) != 0;
}

int TextHeight(const std::string& family, int pixels) {
    return tetrolin_page_text_height(family.c_str(), pixels);
}

int TextWidth(const std::string& family, int pixels, const std::string& text, int percent) {
    return tetrolin_page_text_width(family.c_str(), pixels, text.c_str(), percent);
}

void SetTitle(const std::string& title) {
    tetrolin_page_set_title(title.c_str());
}

void CreateForm(const std::string& caption, int width, int height, const std::string& family,
                int pixels, int percent) {
    tetrolin_page_create_form(caption.c_str(), width, height, family.c_str(), pixels, percent);
}

int Add(Kind kind, int left, int top, int width, int height, const std::string& text) {
    return tetrolin_page_add(static_cast<int>(kind), left, top, width, height, text.c_str());
}

std::string Text(int element) {
    return taken(tetrolin_page_text(element));
}

void SetText(int element, const std::string& text) {
    tetrolin_page_set_text(element, text.c_str());
}

void SetInputMode(int element, int mode) {
    tetrolin_page_set_input_mode(element, mode);
}

void SetEnabled(int element, bool enabled) {
    tetrolin_page_set_enabled(element, enabled ? 1 : 0);
}

bool HasFocus(int element) {
    return tetrolin_page_has_focus(element) != 0;
}

void Focus(int element) {
    tetrolin_page_focus(element);
}

void SetPrompt(int label, int control) {
    tetrolin_page_set_prompt(label, control);
}

void SetTabOrder(const std::vector<int>& elements) {
    tetrolin_page_set_tab_order(elements.data(), static_cast<int>(elements.size()));
}

void ShowForm() {
    tetrolin_page_show_form();
}

std::string DecimalSeparator() {
    return taken(tetrolin_page_decimal_separator());
}

std::string LowerCase(const std::string& text) {
    return taken(tetrolin_page_lower_case(text.c_str()));
}

std::u16string Utf16(const std::string& text) {
    int length = 0;
    const std::unique_ptr<char16_t, decltype(&std::free)> owned(
        tetrolin_page_utf16(text.c_str(), &length), &std::free);
    return {owned.get(), static_cast<std::size_t>(length)};
}

DialogArea MeasureDialogArea(bool error) {
    int area[5] = {};
    tetrolin_page_dialog_area(error ? 1 : 0, area);
    return {area[0], area[1], area[2], area[3], area[4]};
}

int Fitting(std::u16string_view text, int width) {
    return tetrolin_page_fitting(text.data(), static_cast<int>(text.size()), width);
}

void ShowDialog(const std::string& title, const std::u16string& shown, const std::u16string& spoken,
                bool error, int box) {
    tetrolin_page_show_dialog(title.c_str(), shown.data(), static_cast<int>(shown.size()),
                              spoken.data(), static_cast<int>(spoken.size()), error ? 1 : 0, box);
}

}  // namespace vcl::web::page
