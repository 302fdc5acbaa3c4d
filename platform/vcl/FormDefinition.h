#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/vcl/Controls.h"

namespace vcl {

enum class ControlClass { Label, Button, Edit };

// One control of a form definition; positions in pixels of the client area as designed.
struct ControlDefinition {
    ControlClass type;
    std::string name;
    int left, top, width, height;
    std::string text;               // Caption of a label or button, Text of an edit field
    int tabOrder = -1;              // -1 for controls that take no focus
    std::string onClick = {};       // buttons: the handler's name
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

// The factor by which a form designed for `designedTextHeight` is scaled where its font
// measures `measuredTextHeight`.
inline double LayoutScale(int measuredTextHeight, int designedTextHeight) {
    return measuredTextHeight == designedTextHeight
               ? 1.0
               : static_cast<double>(measuredTextHeight) / designedTextHeight;
}

// Binds a handler method of `form` for the Published table.
template <class Form>
TNotifyEvent Method(Form* form, void (Form::*method)(TObject*)) {
    return [form, method](TObject* sender) { (form->*method)(sender); };
}

}  // namespace vcl
