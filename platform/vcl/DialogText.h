#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// The break that a dialog's text carries to its layout: every line break of the text
// becomes one, and it always ends a line.
inline constexpr char16_t kLineSeparator = 0x2028;

// How a toolkit breaks text into the lines of a dialog of a given width.
class TTextLines {
public:
    struct Line {
        int start, length;
    };
    virtual ~TTextLines() = default;
    // The first lines of `text`, at most `limit` of them, broken at word boundaries where
    // they can be and inside a word where they must; kLineSeparator always ends a line.
    virtual std::vector<Line> LayOut(std::u16string_view text, int limit) const = 0;
    // About how many characters of the font's average width a line holds.
    virtual int CharactersPerLine() const = 0;
};

// The lines of a toolkit that measures text but does not break it: lines are broken at
// the last white space that fits, inside a word where one word is wider than the line, and
// at every kLineSeparator; the white space after a break hangs past the edge.
class TMeasuredLines : public TTextLines {
public:
    std::vector<Line> LayOut(std::u16string_view text, int limit) const final;

protected:
    // How many characters from the start of `text` fit the line's width.
    virtual int Fitting(std::u16string_view text) const = 0;
};

// What a dialog shows of a text: `shown` is the text as it is where the lines of the box
// hold it whole, each word on one line; else it is broken into lines, inside a word where
// it must be, and its middle left out where needed. `spoken`, for screen readers, is the
// same text without the added breaks.
struct DialogText {
    std::u16string shown;
    std::u16string spoken;
};

// A box's lines narrower than this many characters read as a column of word pieces.
inline constexpr int kFewestCharactersPerLine = 30;

// How wide the lines of a box's text are, in pixels: `wrap`, the width the toolkit wraps
// its boxes' text at, but no narrower than kFewestCharactersPerLine characters
// `averageWidth` wide as far as `available`, what the screen leaves beside the box's
// frame, icon and margins. A text that the lines which fit the screen cannot hold is cut
// as any long text is (LayOutDialogText).
int DialogLineWidth(int wrap, int averageWidth, int available);

// How many lines of a box's text fit a screen `available` pixels high, where the box
// takes `besidesText` beside its text (frame, title bar, margins and button) and its
// first line `lineHeight`, each line after it `lineSpacing`: at least one.
int LinesThatFit(int available, int besidesText, int lineHeight, int lineSpacing);

// Lays `text` out in the lines of `lines`. A text that takes at most `maxLines` lines,
// with no word broken, is shown as it is, for the box to wrap as it wraps its own. One
// that takes more loses its middle to one "…", so that its start and its end are both
// seen, and is broken into lines; line breaks in the text stay. Only the two ends of a
// long text are laid out, never the whole of it.
DialogText LayOutDialogText(std::u16string_view text, const TTextLines& lines, int maxLines);

// Whether `c` is white space, as Unicode counts it.
bool IsSpace(char16_t c);

}  // namespace vcl
