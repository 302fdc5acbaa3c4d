#pragma once

#include <QTranslator>

class QLocale;

namespace vcl::qt {

// Qt's own texts, such as the edit fields' context menu, in the language of `locale`,
// from the translations Qt ships. The program's texts and the system's words it shows
// ("OK", the English error messages) are not Qt's and stay as they are; so does the
// layout's direction, which the window's design fixes from left to right.
class QtTranslations {
public:
    explicit QtTranslations(const QLocale& locale);
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

private:
    QTranslator translator_;
    bool loaded_ = false;
};

}  // namespace vcl::qt
