#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Controls.h"
#include "platform/vcl/FormDefinition.h"

class QWidget;

namespace vcl {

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
    // handlers. A definition that does not fit `published` (a missing name, a control
    // whose class differs from its field's, an event or setting its class cannot have)
    // is a programming error: std::logic_error naming the form and the names involved.
    void Load(const FormDefinition& definition, const Published& published);

private:
    TApplication& application_;
    std::unique_ptr<FormWindow> window_;
    std::vector<std::unique_ptr<TControl>> controls_;
    TNotifyEvent onCreate_;
    double scale_ = 1.0;
};

}  // namespace vcl
