#include "platform/vcl/qt/FormFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

#include "platform/vcl/Geometry.h"
#include "platform/vcl/qt/QtText.h"

namespace vcl::qt {

namespace {

// Narrower than this, a font is hard to read.
constexpr int kNarrowest = 70;

// Where the Windows bitmap font is missing, a narrow sans-serif of the same text height
// keeps the designed layout and its texts inside their places; without one, fontconfig's
// closest match stands in for the designed name. The family is chosen here, not through
// QFont::insertSubstitutions: for a family it lacks, Qt asks fontconfig for fallbacks,
// once for every script, even where a substitute is then found: 9 million instructions
// of the 66 million that a window in that font costs, under callgrind.
QString FamilyOf(const std::string& designed) {
    QStringList candidates{fromUtf8(designed)};
    if (designed == "MS Sans Serif") {
        candidates << QStringLiteral("Microsoft Sans Serif")
                   << QStringLiteral("DejaVu Sans Condensed");
    }
    for (const QString& family : candidates) {
        // Only the families the database holds have styles; hasFamily would also ask
        // fontconfig for aliases, which Qt's matching does not use either.
        if (!QFontDatabase::styles(family).isEmpty()) {
            return family;
        }
    }
    return candidates.front();
}

}  // namespace

FormFont FontOf(const FormDefinition& definition) {
    QFont font(FamilyOf(definition.fontName));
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
    double narrowest = 1.0;
    for (const ControlDefinition& c : definition.controls) {
        if (c.type == ControlClass::Label && !c.text.empty()) {
            narrowest = std::min(narrowest, static_cast<double>(Scaled(c.width, scale)) /
                                                metrics.horizontalAdvance(fromUtf8(c.text)));
        }
    }
    if (narrowest < 1.0) {
        font.setStretch(std::max(static_cast<int>(100 * narrowest), kNarrowest));
    }
    return {font, scale};
}

}  // namespace vcl::qt
