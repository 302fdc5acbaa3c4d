#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"

class QApplication;
class QObject;
class QString;
class QWidget;

namespace vcl {

enum class ControlClass { Label, Button, Edit };

// One control of a form definition; positions in pixels of the client area as designed.
struct ControlDefinition {
    ControlClass type;
    std::string name;
    int left, top, width, height;
    std::string text;               // Caption of a label or button, Text of an edit field
    int tabOrder = -1;              // -1 for controls that take no focus
    std::string onClick = {};       // the handler's name
    std::string focusControl = {};  // labels: the control that a screen reader names by them
};

// A window as data: its settings and its controls, in the order they are created.
struct FormDefinition {
    std::string name;
    std::string caption;
    int left, top, width, height;  // the outer frame, title bar included
    std::string fontName;
    int fontHeight;  // negative: the character height in pixels
    int textHeight;  // the font's text height as designed; another one scales the layout
    std::string onCreate;
    std::vector<ControlDefinition> controls;
};

// What a form class publishes: its control fields and its handlers, by name.
struct Published {
    using Field = std::variant<TLabel**, TButton**, TEdit**>;
    std::vector<std::pair<std::string, Field>> fields;
    std::vector<std::pair<std::string, TNotifyEvent>> methods;
};

// Binds a handler method of `form` for the Published table.
template <class Form>
TNotifyEvent Method(Form* form, void (Form::*method)(TObject*)) {
    return [form, method](TObject* sender) { (form->*method)(sender); };
}

class FormWindow;

// A window built from a form definition. Handlers are bound by name; OnCreate fires
// once the derived class's construction is complete (TApplication::CreateForm).
class TForm : public TObject {
public:
    explicit TForm(TApplication& application);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    TApplication& Application() const { return application_; }
    QWidget* widget() const;
    std::string Caption() const;
    void Show();
    // The factor by which positions and sizes were scaled for the font as measured.
    double Scale() const { return scale_; }
    void DoCreate();

protected:
    // Creates the window and its controls, fills the published fields and binds the
    // handlers. A name missing from `published` is a programming error: std::logic_error.
    void Load(const FormDefinition& definition, const Published& published);

private:
    TApplication& application_;
    std::unique_ptr<FormWindow> window_;
    std::vector<std::unique_ptr<TControl>> controls_;
    TNotifyEvent onCreate_;
    double scale_ = 1.0;
};

// Lower-cases UTF-8 text as the user's locale does, Cyrillic and all.
std::string UserLowerCase(std::string_view text);

// A locale's separator if it is one character (a surrogate pair counts as one), else
// the fallback: the conversions cannot use a longer one.
std::string SeparatorOrFallback(const QString& separator, const std::string& fallback);

// The application: start-up, the forms, the event loop and the top-level error report.
class TApplication {
public:
    // Starts Qt, reads the number-format settings from the user's locale and derives the
    // title from the program file. Without a display it says so in one line on standard
    // error and ends the process.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const std::string& Title() const { return title_; }

    const rtl::TFormatSettings& FormatSettings() const { return formatSettings_; }
    void setFormatSettings(rtl::TFormatSettings settings) { formatSettings_ = std::move(settings); }
    // Reads the decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG): its
    // first character, or "." where it has more than one.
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
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<QObject> localeWatcher_;
    std::string title_;
    rtl::TFormatSettings formatSettings_;
    std::unique_ptr<TDialogs> dialogs_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

}  // namespace vcl
