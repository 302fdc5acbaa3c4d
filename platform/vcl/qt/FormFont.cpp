#include "platform/vcl/qt/FormFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

#include "platform/vcl/qt/QtText.h"

namespace vcl::qt {

// Only the families the database holds have styles; hasFamily would also ask fontconfig
// for aliases, which Qt's matching does not use either. The family is chosen by the
// front, not through QFont::insertSubstitutions: for a family it lacks, Qt asks
// fontconfig for fallbacks, once for every script, even where a substitute is then found.
bool HasFamily(const std::string& family, int height, const std::string& texts) {
    if (QFontDatabase::styles(fromUtf8(family)).isEmpty()) {
        return false;
    }
    const QFontMetrics metrics(FontOf({family, height, 0}));
    const QList<uint> characters = fromUtf8(texts).toUcs4();
    return std::all_of(characters.begin(), characters.end(),
                       [&](uint c) { return metrics.inFontUcs4(c); });
}

QFont FontOf(const native::FormFont& font) {
    // Without the family, fontconfig's closest match stands in for the name.
    QFont qfont(fromUtf8(font.family));
    qfont.setStyleHint(QFont::SansSerif);
    qfont.setPixelSize(std::abs(font.height));
    // Found and measured at its normal width unless narrowed: each width is a face of its
    // own to find and load.
    qfont.setStretch(font.width > 0 ? font.width : static_cast<int>(QFont::Unstretched));
    return qfont;
}

QtFontMetrics::QtFontMetrics(const std::string& family, int height)
    : font_(FontOf({family, height, 0})), normal_(font_) {}

int QtFontMetrics::TextHeight() const {
    return normal_.height();
}

const QFontMetrics& QtFontMetrics::at(int width) const {
    if (width == NormalWidth()) {
        return normal_;
    }
    if (!narrowed_ || narrowed_->first != width) {
        QFont font = font_;
        font.setStretch(width);
        narrowed_.emplace(width, QFontMetrics(font));
    }
    return narrowed_->second;
}

int QtFontMetrics::TextWidth(const std::string& text, int width) const {
    return at(width).horizontalAdvance(fromUtf8(text));
}

// Drawn as a label draws it, black on white, with a margin on each side for what
// overhangs the advance; a column has ink where a pixel of it is darker than half.
int QtFontMetrics::InkWidth(const std::string& text, int width) const {
    const QString shown = fromUtf8(text);
    const QFontMetrics& metrics = at(width);
    const int margin = metrics.maxWidth();
    QImage image(metrics.horizontalAdvance(shown) + 2 * margin, metrics.height(),
                 QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QFont font = font_;
        font.setStretch(width);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(margin, metrics.ascent(), shown);
    }
    int inked = 0;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y) {
            ink = image.constScanLine(y)[x] < 0x80;
        }
        inked += ink ? 1 : 0;
    }
    return inked;
}

bool QtFontMetrics::Bitmap() const {
    const QFontInfo found(font_);
    return !QFontDatabase::isSmoothlyScalable(found.family(), found.styleName());
}

}  // namespace vcl::qt
