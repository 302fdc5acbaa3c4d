#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/FormDefinition.h"

namespace vcl {

// The families to look for, in turn, for a form designed in `designed`: where the Windows
// bitmap font "MS Sans Serif" is missing, a narrow sans-serif of the same text height
// keeps the designed layout and its texts inside their places.
inline std::vector<std::string> FontFamilies(const std::string& designed) {
    if (designed == "MS Sans Serif") {
        return {designed, "Microsoft Sans Serif", "DejaVu Sans Condensed"};
    }
    return {designed};
}

// Narrower than this share of its normal width, a font is hard to read.
constexpr double kNarrowestFont = 0.7;

// How much narrower a font must be for every label's text to fit the width designed for
// it at `scale`: the least ratio of a designed width to what `width` measures for the
// text, or 1 where every text fits. A substitute for the designed font is often wider.
double NarrowestFit(const FormDefinition& definition, double scale,
                    const std::function<int(const std::string& text)>& width);

}  // namespace vcl
