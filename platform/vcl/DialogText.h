#pragma once

#include <QString>

class QFont;

namespace vcl {

// What a dialog shows of a text: `shown` is broken into lines no wider than the width,
// at word boundaries where it can be and inside a word where it must; `spoken`, for
// screen readers, is the same text without the added breaks.
struct DialogText {
    QString shown;
    QString spoken;
};

// Lays `text` out in `font` in lines of `width` pixels. When it takes more than
// `maxLines` lines, its middle is left out for one "…", so that its start and its end
// are both seen. Line breaks in the text stay. Only the two ends of a long text are laid
// out, so the time does not grow with its length.
DialogText LayOutDialogText(const QString& text, const QFont& font, int width, int maxLines);

}  // namespace vcl
