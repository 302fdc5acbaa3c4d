#include "platform/vcl/QtTranslations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace vcl {

TQtTranslations::TQtTranslations(const QLocale& locale) {
    // A translation names its language's direction; the window is designed left to right.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    loaded_ = translator_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
              QCoreApplication::installTranslator(&translator_);
}

TQtTranslations::~TQtTranslations() {
    if (loaded_) {
        QCoreApplication::removeTranslator(&translator_);
    }
}

}  // namespace vcl
