#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"
#include "platform/vcl/FormBinding.h"
#include "platform/vcl/FormDefinition.h"
#include "platform/vcl/Native.h"

namespace vcl {

class TApplication;
class TErrorReport;

// A window built from a form definition. Handlers are bound by name; OnCreate fires
// once the derived class's construction is complete (TApplication::CreateForm).
class TForm : public TObject {
public:
    explicit TForm(TApplication& application);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    TApplication& Application() const { return application_; }
    // The toolkit's window, for the application and the back end's tests.
    native::Window& Window() const { return *window_; }
    std::string Caption() const { return window_->Caption(); }
    void Show() { window_->Show(); }
    // The factor by which positions and sizes were scaled for the font as measured.
    double Scale() const { return scale_; }
    void DoCreate();

protected:
    // Creates the window and its controls, fills the published fields and binds the
    // handlers. A definition that does not fit `published` is a programming error:
    // std::logic_error naming the form and the names involved (CheckFormDefinition).
    void Load(const FormDefinition& definition, const Published& published);

private:
    TApplication& application_;
    TErrorReport& errorReport_;
    double scale_ = 1.0;
    std::unique_ptr<native::Window> window_;
    // After the window: they refer to what it owns, and go before it.
    std::vector<std::unique_ptr<TControl>> controls_;
    // Those of them that take the focus, which a box disables while it is open.
    std::vector<native::Focusable*> focusable_;
    TNotifyEvent onCreate_;
};

}  // namespace vcl
