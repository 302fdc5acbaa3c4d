#include "platform/vcl/Forms.h"

#include <algorithm>
#include <map>
#include <utility>
#include <variant>

#include "platform/vcl/Application.h"
#include "platform/vcl/FormCheck.h"
#include "platform/vcl/Geometry.h"

namespace vcl {

TForm::TForm(TApplication& application)
    : application_(application), errorReport_(application.ErrorReport()) {}

TForm::~TForm() = default;

void TForm::DoCreate() {
    if (onCreate_) {
        errorReport_.Dispatch([this] { onCreate_(this); });
    }
}

void TForm::Load(const FormDefinition& definition, const Published& published) {
    CheckFormDefinition(definition, published);
    window_ = application_.Toolkit().CreateWindow(definition);
    const double scale = window_->Scale();

    std::vector<std::pair<int, native::Control*>> tabOrder;
    std::map<std::string, TControl*> byName;
    for (const ControlDefinition& c : definition.controls) {
        const TRect bounds = Scaled(TRect{c.left, c.top, c.width, c.height}, scale);
        const Published::Field& field = FieldOf(published, c.name);
        std::unique_ptr<TControl> control;
        switch (c.type) {
            case ControlClass::Label: {
                auto label =
                    std::make_unique<TLabel>(c.name, window_->AddLabel(c.name, bounds, c.text));
                *std::get<TLabel**>(field) = label.get();
                control = std::move(label);
                break;
            }
            case ControlClass::Button: {
                auto button =
                    std::make_unique<TButton>(c.name, window_->AddButton(c.name, bounds, c.text));
                if (!c.onClick.empty()) {
                    button->setOnClick(errorReport_, application_.Dialogs(),
                                       MethodOf(published, c.onClick));
                }
                *std::get<TButton**>(field) = button.get();
                control = std::move(button);
                break;
            }
            case ControlClass::Edit: {
                auto edit =
                    std::make_unique<TEdit>(c.name, window_->AddEdit(c.name, bounds, c.text));
                *std::get<TEdit**>(field) = edit.get();
                control = std::move(edit);
                break;
            }
        }
        if (c.tabOrder >= 0) {
            tabOrder.emplace_back(c.tabOrder, &control->Native());
        }
        byName[c.name] = control.get();
        controls_.push_back(std::move(control));
    }

    // Labels name the controls they are the prompt of, for screen readers.
    for (const ControlDefinition& c : definition.controls) {
        if (!c.focusControl.empty()) {
            static_cast<TLabel*>(byName.at(c.name))->setFocusControl(*byName.at(c.focusControl));
        }
    }

    std::stable_sort(tabOrder.begin(), tabOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<native::Control*> order;
    for (const auto& entry : tabOrder) {
        order.push_back(entry.second);
    }
    window_->SetTabOrder(order);

    if (!definition.onCreate.empty()) {
        onCreate_ = MethodOf(published, definition.onCreate);
    }
}

}  // namespace vcl
