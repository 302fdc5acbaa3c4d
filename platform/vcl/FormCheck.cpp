/*
 * Checks a form's data against what its class publishes, before TForm::Load makes a window from
 * it. CheckFormDefinition goes through the controls twice: the first pass checks each one alone
 * and notes its class by name, the second resolves the FocusControl names against those notes. The
 * first mismatch throws, so one call reports one error. FieldOf and MethodOf use the same lookup
 * without testing its result, so they rely on the check having passed.
 */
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

// An unknown name would dereference the end iterator, so pass only names that CheckFormDefinition
// has accepted.
const Published::Field& FieldOf(const Published& published, const std::string& name) {
    return findNamed(published.fields, name)->second;
}

const TNotifyEvent& MethodOf(const Published& published, const std::string& name) {
    return findNamed(published.methods, name)->second;
}

void CheckFormDefinition(const FormDefinition& definition, const Published& published) {
    const auto needMethod = [&](const std::string& name) {
        if (findNamed(published.methods, name) == published.methods.end()) {
            fail(definition, "no handler " + name);
        }
    };
    std::map<std::string, ControlClass> classes;
    for (const ControlDefinition& c : definition.controls) {
        const auto field = findNamed(published.fields, c.name);
        if (field == published.fields.end()) {
            fail(definition, "no field " + c.name);
        }
        // Two controls of one name would share a field, and the later would overwrite the pointer
        // to the earlier.
        if (classes.contains(c.name)) {
            fail(definition, "two controls named " + c.name);
        }
        // TForm::Load picks the variant's alternative by the control's class, and std::get would
        // throw on another one.
        if (!fieldFits(c.type, field->second)) {
            fail(definition, c.name + " is " + className(c.type) + ", but its field is not");
        }
        if (!c.onClick.empty()) {
            if (c.type != ControlClass::Button) {
                fail(definition, c.name + " is " + className(c.type) + ", which has no OnClick");
            }
            needMethod(c.onClick);
        }
        if (c.type != ControlClass::Label && !c.focusControl.empty()) {
            fail(definition, c.name + " is " + className(c.type) + ", which has no FocusControl");
        }
        // Zero is a real tab position; only a negative number means none.
        if (c.type == ControlClass::Label && c.tabOrder >= 0) {
            fail(definition, c.name + " is a label, which takes no focus");
        }
        classes[c.name] = c.type;
    }
    // Needs a pass of its own, since a label may come before the control it names.
    for (const ControlDefinition& c : definition.controls) {
        if (c.focusControl.empty()) {
            continue;
        }
        const auto target = classes.find(c.focusControl);
        if (target == classes.end()) {
            fail(definition, "no control " + c.focusControl + ", the FocusControl of " + c.name);
        }
        if (target->second == ControlClass::Label) {
            fail(definition, c.name + " names the label " + c.focusControl +
                                 " as its FocusControl, but a label takes no focus");
        }
    }
    if (!definition.onCreate.empty()) {
        needMethod(definition.onCreate);
    }
}

}  // namespace vcl
