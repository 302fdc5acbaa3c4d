#include "platform/vcl/UserLocale.h"

#include <QLocale>

#include "platform/vcl/QtText.h"

namespace vcl {

namespace {

// Read anew each time, where QLocale::system() keeps what it found at start-up.
QLocale userLocale() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty()) {
            return QLocale(name);
        }
    }
    // None set: the system's settings, which are the C locale on Linux and the user's
    // regional settings on Windows and macOS.
    return QLocale::system();
}

rtl::TSeparator separatorOr(const QString& text, rtl::TSeparator fallback) {
    return rtl::TSeparator::FromText(toUtf8(text)).value_or(fallback);
}

}  // namespace

rtl::TFormatSettings UserFormatSettings() {
    const QLocale locale = userLocale();
    return {.decimalSeparator = separatorOr(locale.decimalPoint(), '.'),
            .thousandSeparator = separatorOr(locale.groupSeparator(), ',')};
}

std::string UserLowerCase(std::string_view text) {
    return toUtf8(userLocale().toLower(fromUtf8(text)));
}

}  // namespace vcl
