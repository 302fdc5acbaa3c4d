/*
 * Sets an environment variable of this process, replacing any value it had.
 */
#include "platform/vcl/qt/EventDispatcher.h"

#include <QByteArray>
#include <QtGlobal>

namespace vcl::qt {

void UseQtsOwnEventDispatcher() {
    qputenv("QT_NO_GLIB", QByteArrayLiteral("1"));
}

}  // namespace vcl::qt
