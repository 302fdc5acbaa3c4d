#pragma once

// Texts cross between the program (UTF-8 std::string) and Qt (QString) only here.

#include <QString>
#include <string>
#include <string_view>

namespace vcl {

inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace vcl
