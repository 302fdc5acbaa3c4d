#pragma once

#include <QString>
#include <utility>

namespace vcl {

// Where the cursor goes in a single line of text, as Qt's own field moves it.

// The character, as the user sees one, that the unit at `at` belongs to, as the half-open
// range of its units.
std::pair<int, int> GraphemeAround(const QString& text, int at);
// The cursor position one character, as the user sees one, after or before `at`.
int NextGrapheme(const QString& text, int at);
int PreviousGrapheme(const QString& text, int at);
// Where Ctrl+Right goes from `at`: past the word, or the punctuation, and the blanks after.
// Control characters and the object replacement character, which the field shows as blanks,
// count as blanks.
int NextWord(const QString& text, int at);
// Where Ctrl+Left goes from `at`: back past the blanks, and the word or the punctuation.
int PreviousWord(const QString& text, int at);

}  // namespace vcl
