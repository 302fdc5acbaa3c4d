#include "platform/vcl/qt/FormFont.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

#include "platform/vcl/FontFit.h"
#include "platform/vcl/qt/QtText.h"

namespace vcl::qt {

void SubstituteTheDesignedFont() {
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu Sans Condensed")});
}

FormFont FontOf(const FormDefinition& definition) {
    QFont font(fromUtf8(definition.fontName));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::abs(definition.fontHeight));
    const QFontMetrics asFound(font);
    const double scale = LayoutScale(asFound.height(), definition.textHeight);

    // A substitute is often wider than the font the window was designed with: it is
    // narrowed until every label's text fits the width designed for it, so that no text
    // runs past its place or out of the window. Widths grow in proportion to the stretch,
    // counted from the normal width whatever face was found.
    const auto widthIn = [](const QFontMetrics& metrics) {
        return [&metrics](const std::string& text) {
            return metrics.horizontalAdvance(fromUtf8(text));
        };
    };
    if (NarrowestFit(definition, scale, widthIn(asFound)) < 1.0) {
        // Only then is the face measured at its normal width: each width is a face of its
        // own to find and load.
        QFont normal = font;
        normal.setStretch(QFont::Unstretched);
        const QFontMetrics atNormalWidth(normal);
        const double narrowest = NarrowestFit(definition, scale, widthIn(atNormalWidth));
        font.setStretch(static_cast<int>(100 * std::max(narrowest, kNarrowestFont)));
    }
    return {font, scale};
}

}  // namespace vcl::qt
