#include "platform/vcl/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace vcl::qt {

QtTranslations::QtTranslations(const QLocale& locale) {
    // A translation names its language's direction; the window is designed left to right.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    loaded_ = translator_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
              QCoreApplication::installTranslator(&translator_);
}

QtTranslations::~QtTranslations() {
    if (loaded_) {
        QCoreApplication::removeTranslator(&translator_);
    }
}

}  // namespace vcl::qt
