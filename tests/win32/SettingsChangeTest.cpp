// The Win32 back end reports a change of the user's regional settings, and only that,
// from the form's window to the front.

#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/FormDefinition.h"
#include "platform/vcl/Native.h"
#include "platform/vcl/win32/FormWindow.h"
#include "platform/vcl/win32/Win32.h"
#include "tests/win32/BareForm.h"

namespace {

TEST(Win32Toolkit, ReportsAChangeOfTheRegionalSettingsAndNothingElse) {
    const auto toolkit = vcl::native::StartToolkit("");
    int changes = 0;
    toolkit->SetOnSettingsChange([&] { ++changes; });
    const vcl::FormDefinition definition = tests::BareForm();
    const auto window = toolkit->CreateWindow(definition, {10, 20, 200, 100},
                                              {.family = "MS Sans Serif", .height = -11});
    const HWND handle = static_cast<vcl::win32::FormWindow&>(*window).handle();
    ASSERT_NE(handle, nullptr);

    const struct {
        const char* what;
        UINT message;
        const wchar_t* area;
        int reported;
    } cases[] = {
        {"the regional settings", WM_SETTINGCHANGE, L"intl", 1},
        {"the environment", WM_SETTINGCHANGE, L"Environment", 0},
        {"a system parameter", WM_SETTINGCHANGE, nullptr, 0},
        // Explorer starting again: the settings may have changed meanwhile.
        {"the taskbar made again", RegisterWindowMessageW(L"TaskbarCreated"), nullptr, 1},
    };
    for (const auto& c : cases) {
        changes = 0;
        SendMessageW(handle, c.message, 0, reinterpret_cast<LPARAM>(c.area));
        EXPECT_EQ(changes, c.reported) << c.what;
    }
    // Once the front has let go, nothing is reported.
    toolkit->SetOnSettingsChange({});
    changes = 0;
    SendMessageW(handle, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(changes, 0);
}

}  // namespace
