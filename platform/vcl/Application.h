#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include <QtGlobal>

class QApplication;
class QObject;

namespace vcl {

class SilencedStderr;
class TQtTranslations;

// The application: start-up, the forms, the event loop and the top-level error report.
class TApplication {
public:
    // Starts Qt quietly, with Qt's own texts in the user's language, reads the number-format
    // settings from the user's locale and notes the program file, which names the title. Where
    // no window can be opened it says why in one line on standard error and ends the
    // process with exit code 1. It starts no other process.
    TApplication(int& argc, char** argv);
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

    // Constructs a form, then fires its OnCreate; the first form is the main window.
    template <class Form, class... Args>
    Form& CreateForm(Args&&... args) {
        auto form = std::make_unique<Form>(*this, std::forward<Args>(args)...);
        Form& created = *form;
        forms_.push_back(std::move(form));
        created.DoCreate();
        return created;
    }
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    void DestroyForms();

    // Shows the main window and processes events until it is closed.
    void Run();

    // Runs an event handler; whatever it throws goes to HandleException, never into
    // Qt's event loop.
    void Dispatch(const std::function<void()>& handler);
    // The error report: cancels a mouse capture and shows the message, with the period
    // rule, in the error box.
    void HandleException(const std::exception_ptr& error);

    // The standard message dialog with the application title as caption.
    void ShowMessage(const std::string& text);

private:
    // Qt's messages while QApplication is being made: a window system that cannot start
    // becomes one line of our own, the rest goes to the handler installed before.
    static void startupMessage(QtMsgType type, const QMessageLogContext& context,
                               const QString& message);
    // A message handler carries no context of its own: this is the application that is
    // starting, while it is.
    static TApplication* starting_;

    std::vector<std::string> arguments_;        // as given: Qt takes its own out of argv
    std::unique_ptr<SilencedStderr> silenced_;  // while Qt starts
    QtMessageHandler previousMessageHandler_ = nullptr;
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<TQtTranslations> translations_;
    std::unique_ptr<QObject> localeWatcher_;
    std::string programPath_;
    mutable std::optional<std::string> title_;
    rtl::TFormatSettings formatSettings_;
    std::unique_ptr<TDialogs> dialogs_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

}  // namespace vcl
