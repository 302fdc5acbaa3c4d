#pragma once

#include "platform/vcl/FormDefinition.h"

namespace vcl {

// Throws std::logic_error, naming the form and the names involved, where `definition`
// does not fit `published`: a control without a field of its own class, two controls of
// one name, a handler that is not published, an event or a setting that the control's
// class cannot have, or a FocusControl that is missing or a label.
void CheckFormDefinition(const FormDefinition& definition, const Published& published);

// The published field named `name`; the definition has been checked.
const Published::Field& FieldOf(const Published& published, const std::string& name);
// The published handler named `name`; the definition has been checked.
const TNotifyEvent& MethodOf(const Published& published, const std::string& name);

}  // namespace vcl
