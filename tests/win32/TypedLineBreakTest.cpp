// The Win32 back end's fields, in a window of this process: a typed character that the
// real-window tests cannot type from outside.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/vcl/FormDefinition.h"
#include "platform/vcl/win32/FormWindow.h"
#include "platform/vcl/win32/Win32Controls.h"
#include "tests/win32/BareForm.h"

namespace {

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
    const vcl::FormDefinition definition = tests::BareForm();
    vcl::win32::FormWindow window(definition, {0, 0, definition.width, definition.height},
                                  {.family = definition.fontName, .height = definition.fontHeight},
                                  nullptr);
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
