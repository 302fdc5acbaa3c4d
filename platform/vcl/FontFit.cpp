#include "platform/vcl/FontFit.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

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
            // Skips a zero measurement, which could not be divided by.
            if (const int measured = width(c.text); measured > 0) {
                // A label 100 wide at scale 1.5 has 150 pixels; a text measuring 200 gives 0.75.
                narrowest = std::min(narrowest, static_cast<double>(Scaled(c.width, scale)) /
                                                    static_cast<double>(measured));
            }
        }
    }
    return narrowest;
}

bool MinusReads(const native::FontMetrics& metrics, int width) {
    const int normal = metrics.NormalWidth();
    const int ink = metrics.InkWidth("-", width);
    if (width == normal || normal <= 0) {
        return ink >= kShortestMinus;
    }
    // In proportion, to the nearest column.
    const int inProportion = (2 * metrics.InkWidth("-", normal) * width + normal) / (2 * normal);
    return ink >= std::max(kShortestMinus, inProportion);
}

namespace {

// A family as the toolkit measures it, at the width its labels ask for.
struct Candidate {
    ChosenFont chosen;
    bool fits;   // every label fits its place at that width
    bool reads;  // and the minus sign reads there
};

Candidate measure(native::Toolkit& toolkit, const FormDefinition& definition,
                  const std::string& family) {
    Candidate candidate{{{family, definition.fontHeight, 0}, 1.0}, false, false};
    const auto metrics = toolkit.MeasureFont(family, definition.fontHeight);
    candidate.chosen.scale = LayoutScale(metrics->TextHeight(), definition.textHeight);
    const int normal = metrics->NormalWidth();
    const auto narrowestAt = [&](int width) {
        return NarrowestFit(definition, candidate.chosen.scale, [&](const std::string& text) {
            return metrics->TextWidth(text, width);
        });
    };
    // Measured at the normal width first: where every text fits, the font stays as it is.
    // A bitmap face narrowed loses whole columns of its glyphs: it stays as it is anyway.
    const double narrowest = narrowestAt(normal);
    int width = normal;
    if (narrowest < 1.0 && normal > 0 && !metrics->Bitmap()) {
        // Widths grow about in proportion to the narrowing: the first step tried is the
        // one that the normal widths ask for, and each step after it is checked by
        // measuring. The floor rounds up: GDI's steps are whole pixels of about five.
        const int narrowestWidth = (normal * kNarrowestFontPercent + 99) / 100;
        width = std::max(static_cast<int>(normal * narrowest), narrowestWidth);
        while (width > narrowestWidth && narrowestAt(width) < 1.0) {
            --width;
        }
    }
    candidate.fits = (width == normal ? narrowest : narrowestAt(width)) >= 1.0;
    candidate.reads = MinusReads(*metrics, width);
    if (!candidate.reads) {
        // Legible at its own width rather than narrowed into dots.
        width = normal;
    }
    candidate.chosen.font.width = width < normal ? width : 0;
    return candidate;
}

}  // namespace

ChosenFont ChooseFormFont(native::Toolkit& toolkit, const FormDefinition& definition) {
    // A face is taken only where it can draw every text of the form: the bitmap "MS Sans
    // Serif" of a Western code page has no Cyrillic.
    std::string texts = definition.caption;
    for (const ControlDefinition& c : definition.controls) {
        texts += c.text;
    }
    std::optional<ChosenFont> first;
    for (const std::string& family : FontFamilies(definition.fontName)) {
        if (toolkit.HasFontFamily(family, definition.fontHeight, texts)) {
            const Candidate candidate = measure(toolkit, definition, family);
            if (candidate.fits && candidate.reads) {
                return candidate.chosen;
            }
            if (!first) {
                first = candidate.chosen;
            }
        }
    }
    return first ? *first : measure(toolkit, definition, definition.fontName).chosen;
}

}  // namespace vcl
