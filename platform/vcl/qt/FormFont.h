#pragma once

#include <QFont>
#include <QFontMetrics>
#include <optional>
#include <string>
#include <utility>

#include "platform/vcl/Native.h"

namespace vcl::qt {

// Whether the font database holds `family` itself, with a glyph for every character of
// `texts` at `height`.
bool HasFamily(const std::string& family, int height, const std::string& texts);

// The Qt font of a form's font: its family, its character height in pixels and its
// width as a stretch, in percent.
QFont FontOf(const native::FormFont& font);

// A font as Qt measures it; its steps of width are the percent of a stretch.
class QtFontMetrics : public native::FontMetrics {
public:
    QtFontMetrics(const std::string& family, int height);
    int TextHeight() const override;
    int NormalWidth() const override { return QFont::Unstretched; }
    int TextWidth(const std::string& text, int width) const override;
    int InkWidth(const std::string& text, int width) const override;
    bool Bitmap() const override;

private:
    const QFontMetrics& at(int width) const;

    QFont font_;
    QFontMetrics normal_;
    // The narrowed font last measured: a form's labels are measured at one width in turn.
    mutable std::optional<std::pair<int, QFontMetrics>> narrowed_;
};

}  // namespace vcl::qt
