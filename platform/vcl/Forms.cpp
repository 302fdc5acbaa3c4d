#include "platform/vcl/Forms.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "platform/vcl/Application.h"
#include "platform/vcl/FontFit.h"
#include "platform/vcl/FormCheck.h"
#include "platform/vcl/Geometry.h"

namespace vcl {

TForm::TForm(TApplication& application)
    : application_(application), errorReport_(application.ErrorReport()) {}

TForm::~TForm() {
    for (native::Focusable* control : focusable_) {
        application_.Dialogs().Remove(*control);
    }
}

void TForm::DoCreate() {
    if (onCreate_) {
        errorReport_.Dispatch([this] { onCreate_(this); });
    }
}

void TForm::Load(const FormDefinition& definition, const Published& published) {
    ResolvedForm resolved = CheckFormDefinition(definition, published);
    native::Toolkit& toolkit = application_.Toolkit();
    const ChosenFont font = ChooseFormFont(toolkit, definition);
    scale_ = font.scale;
    const TRect outer{definition.left, definition.top, Scaled(definition.width, scale_),
                      Scaled(definition.height, scale_)};
    window_ = toolkit.CreateWindow(definition, outer, font.font);

    std::vector<std::pair<int, native::Control*>> tabOrder;
    const std::size_t first = controls_.size();
    for (std::size_t i = 0; i < definition.controls.size(); ++i) {
        const ControlDefinition& c = definition.controls[i];
        ResolvedControl& bound = resolved.controls[i];
        const TRect bounds = Scaled(TRect{c.left, c.top, c.width, c.height}, scale_);
        std::unique_ptr<TControl> control;
        switch (c.type) {
            case ControlClass::Label: {
                auto label =
                    std::make_unique<TLabel>(c.name, window_->AddLabel(c.name, bounds, c.text));
                *std::get<TLabel**>(bound.field) = label.get();
                control = std::move(label);
                break;
            }
            case ControlClass::Button: {
                auto button =
                    std::make_unique<TButton>(c.name, window_->AddButton(c.name, bounds, c.text));
                if (bound.onClick) {
                    button->setOnClick(errorReport_, application_.Dialogs(),
                                       std::move(bound.onClick));
                }
                *std::get<TButton**>(bound.field) = button.get();
                control = std::move(button);
                break;
            }
            case ControlClass::Edit: {
                auto field = window_->AddEdit(c.name, bounds, c.text);
                field->SetInputKind(c.input);
                auto edit = std::make_unique<TEdit>(c.name, std::move(field));
                *std::get<TEdit**>(bound.field) = edit.get();
                control = std::move(edit);
                break;
            }
        }
        if (c.tabOrder >= 0) {
            tabOrder.emplace_back(c.tabOrder, &control->Native());
        }
        if (auto* focusable = dynamic_cast<native::Focusable*>(&control->Native())) {
            focusable_.push_back(focusable);
            application_.Dialogs().Add(*focusable);
        }
        controls_.push_back(std::move(control));
    }

    // Labels name the controls they are the prompt of, for screen readers.
    for (std::size_t i = 0; i < resolved.controls.size(); ++i) {
        if (const auto target = resolved.controls[i].focusControl) {
            TLabel* label = *std::get<TLabel**>(resolved.controls[i].field);
            label->setFocusControl(*controls_[first + *target]);
        }
    }

    std::stable_sort(tabOrder.begin(), tabOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<native::Control*> order;
    for (const auto& entry : tabOrder) {
        order.push_back(entry.second);
    }
    window_->SetTabOrder(order);

    onCreate_ = std::move(resolved.onCreate);
}

}  // namespace vcl
