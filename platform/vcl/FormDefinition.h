#pragma once

#include <string>
#include <vector>

namespace vcl {

// A window as plain data, which the front checks against the form's class and the back
// ends read: its names, texts, bounds and font.

enum class ControlClass { Label, Button, Edit };

// What an edit field's text is, for the keys an on-screen keyboard offers first.
enum class InputKind { Text, Decimal, Integer };

// One control of a form definition; positions in pixels of the client area as designed.
struct ControlDefinition {
    ControlClass type;
    std::string name;
    int left, top, width, height;
    std::string text;               // Caption of a label or button, Text of an edit field
    int tabOrder = -1;              // -1 for controls that take no focus
    std::string onClick = {};       // buttons: the handler's name
    std::string focusControl = {};  // labels: the control that a screen reader names by them
    // edits: what their text is
    InputKind input = InputKind::Text;
};

// A window's settings and its controls, in the order they are created.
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

}  // namespace vcl
