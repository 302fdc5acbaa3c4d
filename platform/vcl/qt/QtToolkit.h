#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/vcl/Native.h"

class QApplication;

namespace vcl::qt {

class AccessibleRoles;
class KeyRepeats;
class LocaleWatcher;
class QtMessages;
class QtTranslations;
class SessionEnd;

// The toolkit on Qt Widgets: one QApplication, with Qt's own texts in the user's language.
class QtToolkit : public native::Toolkit {
public:
    explicit QtToolkit(const char* programName);
    ~QtToolkit() override;

    std::string ProgramPath() const override { return programPath_; }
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
    // Qt keeps the arguments it is given for as long as it runs: the program's name alone.
    std::string programName_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QtMessages> messages_;
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<QtTranslations> translations_;
    std::unique_ptr<AccessibleRoles> roles_;
    std::unique_ptr<KeyRepeats> keyRepeats_;
    std::unique_ptr<LocaleWatcher> localeWatcher_;
    std::unique_ptr<SessionEnd> sessionEnd_;
    std::string programPath_;
};

}  // namespace vcl::qt
