#include "platform/vcl/qt/FormFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

#include "platform/vcl/FontFit.h"
#include "platform/vcl/qt/QtText.h"

namespace vcl::qt {

namespace {

// The first of the designed family and its substitutes that is installed; without one,
// fontconfig's closest match stands in for the designed name. The family is chosen here,
// not through QFont::insertSubstitutions: for a family it lacks, Qt asks fontconfig for
// fallbacks, once for every script, even where a substitute is then found: 9 million
// instructions of the 66 million that a window in that font costs, under callgrind.
QString familyOf(const std::string& designed) {
    for (const std::string& family : FontFamilies(designed)) {
        // Only the families the database holds have styles; hasFamily would also ask
        // fontconfig for aliases, which Qt's matching does not use either.
        if (QString name = fromUtf8(family); !QFontDatabase::styles(name).isEmpty()) {
            return name;
        }
    }
    return fromUtf8(designed);
}

}  // namespace

FormFont FontOf(const FormDefinition& definition) {
    QFont font(familyOf(definition.fontName));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::abs(definition.fontHeight));
    // Found and measured at its normal width only: widths grow in proportion to the
    // stretch, counted from it whatever face was found, and each width is a face of its
    // own to find and load (2.4 million instructions under callgrind).
    font.setStretch(QFont::Unstretched);
    const QFontMetrics metrics(font);
    const double scale = LayoutScale(metrics.height(), definition.textHeight);

    // A substitute is often wider than the font the window was designed with: it is
    // narrowed until every label's text fits the width designed for it, so that no text
    // runs past its place or out of the window.
    const double narrowest = NarrowestFit(definition, scale, [&](const std::string& text) {
        return metrics.horizontalAdvance(fromUtf8(text));
    });
    if (narrowest < 1.0) {
        font.setStretch(static_cast<int>(100 * std::max(narrowest, kNarrowestFont)));
    }
    return {font, scale};
}

}  // namespace vcl::qt
