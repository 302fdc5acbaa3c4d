#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/vcl/Controls.h"

namespace vcl {

// What a form class publishes: its control fields and its handlers, by name, which a form
// definition binds. Only the front uses it; the back ends never see it.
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

}  // namespace vcl
