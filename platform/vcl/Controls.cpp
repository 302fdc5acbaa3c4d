#include "platform/vcl/Controls.h"

#include "platform/vcl/ErrorReport.h"
#include "platform/vcl/ModalBoxes.h"

namespace vcl {

TLabel::TLabel(std::string name, std::unique_ptr<native::Label> label)
    : TControl(std::move(name), *label), label_(std::move(label)) {}

TButton::TButton(std::string name, std::unique_ptr<native::Button> button)
    : TControl(std::move(name), *button), button_(std::move(button)) {}

void TButton::setOnClick(TErrorReport& report, const TModalBoxes& boxes, TNotifyEvent handler) {
    button_->SetOnClick([this, &report, &boxes, handler = std::move(handler)] {
        if (!boxes.Open()) {
            report.Dispatch([&] { handler(this); });
        }
    });
}

TEdit::TEdit(std::string name, std::unique_ptr<native::Edit> edit)
    : TControl(std::move(name), *edit), edit_(std::move(edit)) {}

}  // namespace vcl
