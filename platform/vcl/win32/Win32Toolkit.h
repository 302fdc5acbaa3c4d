#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/Native.h"

namespace vcl::win32 {

// The toolkit on the Windows API: the common controls, wide-character functions only.
class Win32Toolkit : public native::Toolkit {
public:
    Win32Toolkit();

    std::string ProgramPath() const override;
    std::string LowerCase(std::string_view text) const override;
    rtl::TFormatSettings ReadFormatSettings() const override;
    void SetOnSettingsChange(std::function<void()> changed) override;
    std::unique_ptr<TDialogs> CreateDialogs() override;
    bool HasFontFamily(const std::string& family, int height,
                       const std::string& texts) const override;
    std::unique_ptr<native::FontMetrics> MeasureFont(const std::string& family,
                                                     int height) override;
    std::unique_ptr<native::Window> CreateWindow(const FormDefinition& definition, TRect outer,
                                                 const native::FormFont& font) override;
    void ReleaseMouseCapture() override;
    void Run(native::Window& main, const std::function<const std::string&()>&) override;

private:
    std::function<void()> settingsChanged_;
};

}  // namespace vcl::win32
