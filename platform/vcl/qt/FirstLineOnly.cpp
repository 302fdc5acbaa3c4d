#include "platform/vcl/qt/FirstLineOnly.h"

#include <algorithm>

#include "platform/vcl/LineBreak.h"

namespace vcl::qt {

QValidator::State FirstLineOnly::validate(QString& text, int& cursor) const {
    if (held_) {
        text = *held_;
        cursor = std::min(cursor, static_cast<int>(text.size()));
        return Acceptable;
    }
    const auto isBreak = [](QChar c) { return IsLineBreak(c.unicode()); };
    const auto found = std::find_if(text.cbegin(), text.cend(), isBreak);
    if (found != text.cend()) {
        const int at = static_cast<int>(found - text.cbegin());
        text.remove(at, std::max(at, cursor) - at);
        cursor = at;
        // A second break can only be left when the cursor stood before the first.
        text.erase(std::remove_if(text.begin(), text.end(), isBreak), text.end());
    }
    return Acceptable;
}

QString FirstLineOnly::FirstLineOf(QString text) {
    int cursor = static_cast<int>(text.size());
    FirstLineOnly().validate(text, cursor);
    return text;
}

}  // namespace vcl::qt
