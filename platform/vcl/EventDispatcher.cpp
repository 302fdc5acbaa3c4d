/*
 * Keeps Qt off GLib's event loop; call before creating the QApplication.
 */
#include "platform/vcl/EventDispatcher.h"

#include <QByteArray>
#include <QtGlobal>

namespace vcl {

void UseQtsOwnEventDispatcher() {
    qputenv("QT_NO_GLIB", QByteArrayLiteral("1"));
}

}  // namespace vcl
