/*
 * Wraps native controls: each constructor gives the base a reference before moving the pointer
 * into its member, which works because bases are initialised first.
 */
#include "platform/vcl/Controls.h"

#include "platform/vcl/ErrorReport.h"

namespace vcl {

TLabel::TLabel(std::string name, std::unique_ptr<native::Label> label)
    : TControl(std::move(name), *label), label_(std::move(label)) {}

TButton::TButton(std::string name, std::unique_ptr<native::Button> button)
    : TControl(std::move(name), *button), button_(std::move(button)) {}

// The stored lambda keeps a reference to `report`, which must outlive the last click.
void TButton::setOnClick(TErrorReport& report, TNotifyEvent handler) {
    button_->SetOnClick(
        [this, &report, handler = std::move(handler)] { report.Dispatch([&] { handler(this); }); });
}

TEdit::TEdit(std::string name, std::unique_ptr<native::Edit> edit)
    : TControl(std::move(name), *edit), edit_(std::move(edit)) {}

}  // namespace vcl
