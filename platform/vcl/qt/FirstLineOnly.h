#pragma once

#include <QValidator>
#include <optional>

namespace vcl::qt {

// A single-line field keeps only the first line of what is pasted, dropped, typed, set or
// committed by an input method, as native single-line fields do; a first line that is
// empty inserts nothing. The field never holds a line break, so any break comes from the
// insertion that has just ended at the cursor, and what lies from the break to the cursor
// goes. While the field is held, it keeps the text it held then: the accessibility
// interface writes into a disabled field as into any other, and every write comes here.
class FirstLineOnly : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& cursor) const override;
    // What the field keeps of `text` inserted at its cursor.
    static QString FirstLineOf(QString text);
    // The text it keeps from now on; none, to take text again.
    void Hold(std::optional<QString> kept) { held_ = std::move(kept); }

private:
    std::optional<QString> held_;
};

}  // namespace vcl::qt
