#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FontFit.h"
#include "platform/vcl/Native.h"

namespace yardstick {

// The toolkit as the front's font rule sees it, and no more: it has `family` where
// `hasFamily` says so and measures with `Metrics`. A yardstick that shows the program's
// window without the window layer chooses the font through it as the program does.
template <bool (*hasFamily)(const std::string&, int, const std::string&), class Metrics>
class FontsOnly final : public vcl::native::Toolkit {
public:
    std::string ProgramPath() const override { return {}; }
    std::string LowerCase(std::string_view text) const override { return std::string(text); }
    rtl::TFormatSettings ReadFormatSettings() const override { return {}; }
    void SetOnSettingsChange(std::function<void()>) override {}
    std::unique_ptr<vcl::TDialogs> CreateDialogs() override { return nullptr; }
    bool HasFontFamily(const std::string& family, int height,
                       const std::string& texts) const override {
        return hasFamily(family, height, texts);
    }
    std::unique_ptr<vcl::native::FontMetrics> MeasureFont(const std::string& family,
                                                          int height) override {
        return std::make_unique<Metrics>(family, height);
    }
    std::unique_ptr<vcl::native::Window> CreateWindow(const vcl::FormDefinition&, vcl::TRect,
                                                      const vcl::native::FormFont&) override {
        return nullptr;
    }
    void ReleaseMouseCapture() override {}
    void Run(vcl::native::Window&, const std::function<const std::string&()>&) override {}
};

// The font of `form` and the scale of its layout, as the program chooses them.
template <bool (*hasFamily)(const std::string&, int, const std::string&), class Metrics>
vcl::ChosenFont ProgramsFont(const vcl::FormDefinition& form) {
    FontsOnly<hasFamily, Metrics> fonts;
    return vcl::ChooseFormFont(fonts, form);
}

}  // namespace yardstick
