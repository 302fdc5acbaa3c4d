#include "platform/vcl/UserLocale.h"

#include <langinfo.h>
#include <locale.h>
#include <wctype.h>

#include <QLocale>
#include <optional>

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
    return QLocale::c();
}

rtl::TSeparator separatorOr(const std::string& text, rtl::TSeparator fallback) {
    return rtl::TSeparator::FromText(text).value_or(fallback);
}

// The settings the C library has for the user's locale, as its other programs show
// numbers; nothing where that locale is not installed. Read through a locale object of
// our own: the process's global locale, which Qt has set, is never touched.
std::optional<rtl::TFormatSettings> cLibrarySettings() {
    // "" takes the name from LC_ALL, LC_NUMERIC or LANG, as setlocale would.
    const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t{});
    if (numeric == locale_t{}) {
        return std::nullopt;
    }
    const rtl::TFormatSettings settings{
        .decimalSeparator = separatorOr(nl_langinfo_l(RADIXCHAR, numeric), '.'),
        .thousandSeparator = separatorOr(nl_langinfo_l(THOUSEP, numeric), ',')};
    freelocale(numeric);
    return settings;
}

}  // namespace

rtl::TFormatSettings UserFormatSettings() {
    if (const auto settings = cLibrarySettings()) {
        return *settings;
    }
    const QLocale locale = userLocale();
    return {.decimalSeparator = separatorOr(toUtf8(locale.decimalPoint()), '.'),
            .thousandSeparator = separatorOr(toUtf8(locale.groupSeparator()), ',')};
}

std::string UserLowerCase(std::string_view text) {
    // As the C library lower-cases for the user's locale where it has it, character by
    // character; Qt's (ICU's) rules where it has not.
    const locale_t ctype = newlocale(LC_CTYPE_MASK, "", locale_t{});
    if (ctype == locale_t{}) {
        return toUtf8(userLocale().toLower(fromUtf8(text)));
    }
    QList<uint> characters = fromUtf8(text).toUcs4();
    for (uint& c : characters) {
        c = static_cast<uint>(towlower_l(static_cast<wint_t>(c), ctype));
    }
    freelocale(ctype);
    return toUtf8(QString::fromUcs4(characters.constData(), characters.size()));
}

}  // namespace vcl
