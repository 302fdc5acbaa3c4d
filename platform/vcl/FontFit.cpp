#include "platform/vcl/FontFit.h"

#include <algorithm>
#include <cstdlib>

#include "platform/vcl/Geometry.h"

namespace vcl {

std::vector<std::string> FontFamilies(const std::string& designed) {
    if (designed == "MS Sans Serif") {
        return {designed, "Microsoft Sans Serif", "DejaVu Sans Condensed"};
    }
    return {designed};
}

double LayoutScale(int measuredTextHeight, int designedTextHeight) {
    return static_cast<double>(measuredTextHeight) / designedTextHeight;
}

double NarrowestFit(const FormDefinition& definition, double scale,
                    const std::function<int(const std::string& text)>& width) {
    double narrowest = 1.0;
    for (const ControlDefinition& c : definition.controls) {
        if (c.type == ControlClass::Label && !c.text.empty()) {
            if (const int measured = width(c.text); measured > 0) {
                narrowest = std::min(narrowest, static_cast<double>(Scaled(c.width, scale)) /
                                                    static_cast<double>(measured));
            }
        }
    }
    return narrowest;
}

ChosenFont ChooseFormFont(native::Toolkit& toolkit, const FormDefinition& definition) {
    // A face is taken only where it can draw every text of the form: the bitmap "MS Sans
    // Serif" of a Western code page has no Cyrillic.
    std::string texts = definition.caption;
    for (const ControlDefinition& c : definition.controls) {
        texts += c.text;
    }
    const std::vector<std::string> families = FontFamilies(definition.fontName);
    const auto found = std::find_if(families.begin(), families.end(), [&](const auto& family) {
        return toolkit.HasFontFamily(family, definition.fontHeight, texts);
    });
    ChosenFont chosen{
        {found == families.end() ? definition.fontName : *found, definition.fontHeight, 0}, 1.0};
    const auto metrics = toolkit.MeasureFont(chosen.font.family, chosen.font.height);
    chosen.scale = LayoutScale(metrics->TextHeight(), definition.textHeight);

    // Measured at the normal width first: where every text fits, the font stays as it is.
    const int normal = metrics->NormalWidth();
    const auto narrowestAt = [&](int width) {
        return NarrowestFit(definition, chosen.scale, [&](const std::string& text) {
            return metrics->TextWidth(text, width);
        });
    };
    const double narrowest = narrowestAt(normal);
    if (narrowest >= 1.0 || normal <= 0) {
        return chosen;
    }
    // Widths grow about in proportion to the narrowing: the first step tried is the one
    // that the normal widths ask for, and each step after it is checked by measuring.
    const int narrowestWidth = (normal * kNarrowestFontPercent + 99) / 100;
    int width = std::max(static_cast<int>(normal * narrowest), narrowestWidth);
    while (width > narrowestWidth && narrowestAt(width) < 1.0) {
        --width;
    }
    if (width < normal) {
        chosen.font.width = width;
    }
    return chosen;
}

}  // namespace vcl
