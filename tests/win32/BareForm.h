#pragma once

#include "MainUnit/MainUnit.h"
#include "platform/vcl/FormDefinition.h"

namespace tests {

// A form of no controls in the main window's designed font, for the back end's own windows.
inline vcl::FormDefinition BareForm() {
    const vcl::FormDefinition main = Form1Definition(solvers::systemA());
    return {.name = "Bare",
            .caption = "Bare",
            .left = 10,
            .top = 20,
            .width = 200,
            .height = 100,
            .fontName = main.fontName,
            .fontHeight = main.fontHeight,
            .textHeight = main.textHeight,
            .onCreate = "",
            .controls = {}};
}

}  // namespace tests
