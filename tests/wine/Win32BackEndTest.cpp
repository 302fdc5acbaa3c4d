// The Win32 back end's own handling of messages, in a window of this process: what the
// real-window tests cannot provoke from outside.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/vcl/FormDefinition.h"
#include "platform/vcl/win32/FormWindow.h"
#include "platform/vcl/win32/Win32Controls.h"

namespace {

vcl::FormDefinition BareDefinition() {
    return {.name = "Form1",
            .caption = "Form1",
            .left = 0,
            .top = 0,
            .width = 288,
            .height = 120,
            .fontName = "MS Sans Serif",
            .fontHeight = -11,
            .textHeight = 13,
            .onCreate = "",
            .controls = {}};
}

// The broadcast of new regional settings reaches the handler that reads them again, and
// no other setting does. Wine keeps the user locale's items in a cache of each process,
// so a real change made elsewhere cannot be shown; the message is sent as Windows sends
// it.
struct SettingCase {
    const char* name;
    UINT message;
    const wchar_t* section;
    int calls;
};

void PrintTo(const SettingCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsChange : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SettingsChange, CallsTheHandlerOnlyForTheRegionalSettings) {
    const SettingCase& c = GetParam();
    int calls = 0;
    vcl::win32::FormWindow window(BareDefinition(), [&] { ++calls; });
    SendMessageW(window.handle(), c.message, 0, reinterpret_cast<LPARAM>(c.section));
    EXPECT_EQ(calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SettingsChange,
    ::testing::Values(SettingCase{"intl", WM_SETTINGCHANGE, L"intl", 1},
                      SettingCase{"environment", WM_SETTINGCHANGE, L"Environment", 0},
                      SettingCase{"no_section", WM_SETTINGCHANGE, nullptr, 0},
                      SettingCase{"taskbar_created", RegisterWindowMessageW(L"TaskbarCreated"),
                                  nullptr, 1}),
    [](const ::testing::TestParamInfo<SettingCase>& info) { return info.param.name; });

// A typed line break puts nothing into a field: the native single-line field drops the
// control characters among them itself, but takes NEL, LINE SEPARATOR and PARAGRAPH
// SEPARATOR as any other character.
struct TypedCase {
    const char* name;
    wchar_t typed;
    const wchar_t* after;
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

class TypedIntoField : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedIntoField, KeepsOneLine) {
    const TypedCase& c = GetParam();
    vcl::win32::FormWindow window(BareDefinition(), nullptr);
    std::unique_ptr<vcl::native::Edit> edit = window.AddEdit("Edit1", {16, 16, 121, 21}, "10");
    const HWND field = vcl::win32::HandleOf(*edit);
    SendMessageW(field, EM_SETSEL, 2, 2);
    SendMessageW(field, WM_CHAR, c.typed, 1);
    wchar_t text[16] = {};
    GetWindowTextW(field, text, 16);
    EXPECT_EQ(std::wstring(text), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, TypedIntoField,
    ::testing::Values(TypedCase{"letter", L'x', L"10x"}, TypedCase{"digit", L'7', L"107"},
                      TypedCase{"carriage_return", L'\r', L"10"},
                      TypedCase{"line_feed", L'\n', L"10"}, TypedCase{"vertical_tab", L'\v', L"10"},
                      TypedCase{"form_feed", L'\f', L"10"},
                      TypedCase{"next_line", L'\x0085', L"10"},
                      TypedCase{"line_separator", L'\x2028', L"10"},
                      TypedCase{"paragraph_separator", L'\x2029', L"10"}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

}  // namespace
