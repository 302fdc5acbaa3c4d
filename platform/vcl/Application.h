#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ErrorReport.h"
#include "platform/vcl/Native.h"

namespace vcl {

// The application: the toolkit, the forms, the event loop and the top-level error report.
class TApplication {
public:
    // On a started toolkit (native::StartToolkit in the program, a fake one in tests):
    // reads the number-format settings from the user's locale, and again whenever the
    // system reports a change of them. The program file names the title.
    explicit TApplication(std::unique_ptr<native::Toolkit> toolkit);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Derived when first asked for: only a dialog shows it, and lower-casing pages in the
    // C library's character tables.
    const std::string& Title() const;

    const rtl::TFormatSettings& FormatSettings() const { return formatSettings_; }
    void setFormatSettings(rtl::TFormatSettings settings) { formatSettings_ = settings; }
    // Reads the number-format settings of the user's locale again.
    void ReadFormatSettings();

    TDialogs& Dialogs() { return *dialogs_; }
    // Tests answer the dialogs through their own; nullptr puts the real ones back.
    void setDialogs(std::unique_ptr<TDialogs> dialogs);

    TErrorReport& ErrorReport() { return errorReport_; }
    native::Toolkit& Toolkit() { return *toolkit_; }

    // Constructs a form, then fires its OnCreate; the first form is the main window.
    template <class Form, class... Args>
    Form& CreateForm(Args&&... args) {
        auto form = std::make_unique<Form>(*this, std::forward<Args>(args)...);
        Form& created = *form;
        if (!mainWindow_) {
            mainWindow_ = &created.Window();
        }
        forms_.push_back(std::move(form));
        created.DoCreate();
        return created;
    }
    void DestroyForms();

    // Shows the main window and processes events until it is closed.
    void Run();

    // The standard message dialog with the application title as caption.
    void ShowMessage(const std::string& text);

private:
    std::unique_ptr<native::Toolkit> toolkit_;
    mutable std::optional<std::string> title_;
    rtl::TFormatSettings formatSettings_;
    std::unique_ptr<TDialogs> dialogs_;
    TErrorReport errorReport_;
    std::vector<std::unique_ptr<TObject>> forms_;
    native::Window* mainWindow_ = nullptr;
};

}  // namespace vcl
