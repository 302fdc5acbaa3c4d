#pragma once

#include <QValidator>

namespace vcl::qt {

// A single-line field keeps only the first line of what is pasted, dropped, typed, set or
// committed by an input method, as native single-line fields do; a first line that is
// empty inserts nothing. The field never holds a line break, so any break comes from the
// insertion that has just ended at the cursor, and what lies from the break to the cursor
// goes.
class FirstLineOnly : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& cursor) const override;
    // What the field keeps of `text` inserted at its cursor.
    static QString FirstLineOf(QString text);
};

}  // namespace vcl::qt
