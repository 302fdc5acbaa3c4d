#include "platform/vcl/FormCheck.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace vcl {

namespace {

[[noreturn]] void fail(const FormDefinition& definition, const std::string& what) {
    throw std::logic_error("form " + definition.name + ": " + what);
}

std::string className(ControlClass type) {
    switch (type) {
        case ControlClass::Label:
            return "a label";
        case ControlClass::Button:
            return "a button";
        case ControlClass::Edit:
            return "an edit field";
    }
    // Reached only by a value outside the enumeration; with no default case, a compiler can warn
    // when a new class is not handled here.
    return "an unknown control";
}

bool fieldFits(ControlClass type, const Published::Field& field) {
    switch (type) {
        case ControlClass::Label:
            return std::holds_alternative<TLabel**>(field);
        case ControlClass::Button:
            return std::holds_alternative<TButton**>(field);
        case ControlClass::Edit:
            return std::holds_alternative<TEdit**>(field);
    }
    return false;
}

// Searches from the front, so the first of two entries with one name is found.
template <class Named>
auto findNamed(const std::vector<Named>& list, const std::string& name) {
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& entry) { return entry.first == name; });
}

}  // namespace

ResolvedForm CheckFormDefinition(const FormDefinition& definition, const Published& published) {
    const auto method = [&](const std::string& name) -> const TNotifyEvent& {
        const auto found = findNamed(published.methods, name);
        if (found == published.methods.end()) {
            fail(definition, "no handler " + name);
        }
        return found->second;
    };
    ResolvedForm resolved;
    std::map<std::string, std::size_t> indices;
    for (const ControlDefinition& c : definition.controls) {
        const auto field = findNamed(published.fields, c.name);
        if (field == published.fields.end()) {
            fail(definition, "no field " + c.name);
        }
        if (indices.contains(c.name)) {
            fail(definition, "two controls named " + c.name);
        }
        if (!fieldFits(c.type, field->second)) {
            fail(definition, c.name + " is " + className(c.type) + ", but its field is not");
        }
        ResolvedControl control{field->second, {}, std::nullopt};
        if (!c.onClick.empty()) {
            if (c.type != ControlClass::Button) {
                fail(definition, c.name + " is " + className(c.type) + ", which has no OnClick");
            }
            control.onClick = method(c.onClick);
        }
        if (c.type != ControlClass::Label && !c.focusControl.empty()) {
            fail(definition, c.name + " is " + className(c.type) + ", which has no FocusControl");
        }
        if (c.type == ControlClass::Label && c.tabOrder >= 0) {
            fail(definition, c.name + " is a label, which takes no focus");
        }
        indices[c.name] = resolved.controls.size();
        resolved.controls.push_back(std::move(control));
    }
    for (std::size_t i = 0; i < definition.controls.size(); ++i) {
        const ControlDefinition& c = definition.controls[i];
        if (c.focusControl.empty()) {
            continue;
        }
        const auto target = indices.find(c.focusControl);
        if (target == indices.end()) {
            fail(definition, "no control " + c.focusControl + ", the FocusControl of " + c.name);
        }
        if (definition.controls[target->second].type == ControlClass::Label) {
            fail(definition, c.name + " names the label " + c.focusControl +
                                 " as its FocusControl, but a label takes no focus");
        }
        resolved.controls[i].focusControl = target->second;
    }
    if (!definition.onCreate.empty()) {
        resolved.onCreate = method(definition.onCreate);
    }
    return resolved;
}

}  // namespace vcl
