#pragma once

#include "platform/vcl/FormDefinition.h"

namespace tests {

// A form of no controls in the designed font, for the back end's own windows.
inline vcl::FormDefinition BareForm() {
    return {.name = "Bare",
            .caption = "Bare",
            .left = 10,
            .top = 20,
            .width = 200,
            .height = 100,
            .fontName = "MS Sans Serif",
            .fontHeight = -11,
            .textHeight = 13,
            .onCreate = "",
            .controls = {}};
}

}  // namespace tests
