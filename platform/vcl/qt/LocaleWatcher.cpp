/*
 * Listens as an event filter on the application object, which must exist before the watcher is
 * made and still exist when it is destroyed.
 */
#include "platform/vcl/qt/LocaleWatcher.h"

#include <QCoreApplication>
#include <QEvent>

namespace vcl::qt {

LocaleWatcher::LocaleWatcher(std::function<void()> changed) : changed_(std::move(changed)) {
    QCoreApplication::instance()->installEventFilter(this);
}

LocaleWatcher::~LocaleWatcher() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool LocaleWatcher::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application also sees events bound for other objects, so the receiver is
    // checked.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange &&
        changed_) {
        changed_();
    }
    // The event is never swallowed.
    return false;
}

}  // namespace vcl::qt
