#pragma once

#include <QFont>

#include "platform/vcl/FormDefinition.h"

namespace vcl::qt {

// The font a form is shown in, and the scale of its layout for that font as measured.
struct FormFont {
    QFont font;
    double scale;
};

// The font as designed, or its substitute, narrowed where it is wider than the font the
// form was designed with, so that every label's text fits the width designed for it.
FormFont FontOf(const FormDefinition& definition);

}  // namespace vcl::qt
