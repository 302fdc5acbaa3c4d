#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/vcl/FormBinding.h"
#include "platform/vcl/FormDefinition.h"

namespace vcl {

// What a definition binds of a form class: for each control, in the definition's order,
// its field and its handler, and the index of the control a label names.
struct ResolvedControl {
    Published::Field field;
    TNotifyEvent onClick;                     // buttons with an OnClick only
    std::optional<std::size_t> focusControl;  // labels with a FocusControl only
};

struct ResolvedForm {
    std::vector<ResolvedControl> controls;
    TNotifyEvent onCreate;  // empty where the definition names none
};

// The fields and handlers of `published` that `definition` names. Throws std::logic_error,
// naming the form and the names involved, where `definition` does not fit `published`: a
// control without a field of its own class, two controls of one name, a handler that is
// not published, an event or a setting that the control's class cannot have, or a
// FocusControl that is missing or a label.
ResolvedForm CheckFormDefinition(const FormDefinition& definition, const Published& published);

}  // namespace vcl
