#pragma once

// Texts cross between the program (UTF-8 std::string) and Qt (QString) only here.

#include <QString>
#include <string>
#include <string_view>

namespace vcl::qt {

inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The string is made here rather than by Qt, which would page in libstdc++'s own copy of
// the string code for it.
inline std::string toUtf8(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace vcl::qt
