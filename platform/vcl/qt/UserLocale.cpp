#include "platform/vcl/qt/UserLocale.h"

#include <QLocale>
#include <QtGlobal>
#include <optional>
#include <string>

#if defined(Q_OS_UNIX)
#include <langinfo.h>
#include <locale.h>
#include <wctype.h>
#endif

#include "platform/vcl/qt/QtText.h"

namespace vcl::qt {

namespace {

// The user's locale for `category` ("LC_NUMERIC", "LC_CTYPE"), named as the C library
// would find it: read anew each time, where QLocale::system() keeps what it found at
// start-up.
QLocale userLocale(const char* category) {
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty()) {
            return QLocale(name);
        }
    }
    // None set: the system's settings, which are the C locale on Linux and the user's
    // regional settings on Windows and macOS.
    return QLocale::system();
}

rtl::TSeparator separatorOr(const std::string& text, rtl::TSeparator fallback) {
    return rtl::TSeparator::FromText(text).value_or(fallback);
}

#if defined(Q_OS_UNIX)
// The C library's locale for the user's settings of the categories in `mask`, a locale
// object of our own: the process's global locale, which Qt has set, is never touched.
// False where the C library does not have that locale installed.
class UserCLocale {
public:
    // "" takes the name from LC_ALL, the category's variable or LANG, as setlocale would.
    explicit UserCLocale(int mask) : locale_(newlocale(mask, "", locale_t{})) {}
    ~UserCLocale() {
        if (locale_ != locale_t{}) {
            freelocale(locale_);
        }
    }
    UserCLocale(const UserCLocale&) = delete;
    UserCLocale& operator=(const UserCLocale&) = delete;
    explicit operator bool() const { return locale_ != locale_t{}; }
    locale_t get() const { return locale_; }

private:
    locale_t locale_;
};
#endif

// The settings the C library has for the user's locale, as the user's other programs
// show numbers; nothing where that locale is not installed.
std::optional<rtl::TFormatSettings> cLibrarySettings() {
#if defined(Q_OS_UNIX)
    if (const UserCLocale numeric(LC_NUMERIC_MASK); numeric) {
        return rtl::TFormatSettings{.decimalSeparator =
                                        separatorOr(nl_langinfo_l(RADIXCHAR, numeric.get()), '.')};
    }
#endif
    return std::nullopt;
}

}  // namespace

rtl::TFormatSettings UserFormatSettings() {
    if (const auto settings = cLibrarySettings()) {
        return *settings;
    }
    const QLocale locale = userLocale("LC_NUMERIC");
    return {.decimalSeparator = separatorOr(toUtf8(locale.decimalPoint()), '.')};
}

std::string UserLowerCase(std::string_view text) {
    // As the C library lower-cases for the user's locale where it has it, character by
    // character; by Qt's (ICU's) rules where it has not.
#if defined(Q_OS_UNIX)
    if (const UserCLocale ctype(LC_CTYPE_MASK); ctype) {
        std::u32string characters = fromUtf8(text).toStdU32String();
        for (char32_t& c : characters) {
            c = static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), ctype.get()));
        }
        return toUtf8(QString::fromStdU32String(characters));
    }
#endif
    return toUtf8(userLocale("LC_CTYPE").toLower(fromUtf8(text)));
}

}  // namespace vcl::qt
