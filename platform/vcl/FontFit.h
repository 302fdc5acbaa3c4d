#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/FormDefinition.h"
#include "platform/vcl/Native.h"

namespace vcl {

// The families to look for, in turn, for a form designed in `designed`: where the Windows
// bitmap font "MS Sans Serif" is missing, a narrow sans-serif of the same text height
// keeps the designed layout and its texts inside their places.
std::vector<std::string> FontFamilies(const std::string& designed);

// The factor by which a form designed for `designedTextHeight` is scaled where its font
// measures `measuredTextHeight`.
double LayoutScale(int measuredTextHeight, int designedTextHeight);

// Narrower than this share of its normal width, in percent, a font is hard to read.
constexpr int kNarrowestFontPercent = 70;

// A minus sign shorter than this many pixel columns reads as a dot.
constexpr int kShortestMinus = 2;

// How much narrower a font must be for every label's text to fit the width designed for
// it at `scale`: the least ratio of a designed width to what `width` measures for the
// text, or 1 where every text fits. A substitute for the designed font is often wider.
double NarrowestFit(const FormDefinition& definition, double scale,
                    const std::function<int(const std::string& text)>& width);

// Whether `metrics` at `width` draws a minus sign as a bar: kShortestMinus columns at
// least, and no shorter than at its normal width narrowed in proportion.
bool MinusReads(const native::FontMetrics& metrics, int width);

// A form's font and the scale of its layout, as the toolkit measures them.
struct ChosenFont {
    native::FormFont font;
    double scale;
};

// The families of FontFamilies that the toolkit has, else the designed family for the
// system to substitute, each with the layout scaled by the text height it measures. The
// first in which every label fits the width designed for it is taken: at its normal
// width, or narrowed a step at a time until the labels fit, though never below
// kNarrowestFontPercent, a bitmap face never, and nowhere the minus sign stops reading.
// Where none fits, legibility comes first: the first family, at the width it takes where
// its minus sign reads there, else at its own, and the longest labels run on towards the
// window's edge.
ChosenFont ChooseFormFont(native::Toolkit& toolkit, const FormDefinition& definition);

}  // namespace vcl
