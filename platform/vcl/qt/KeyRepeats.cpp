#include "platform/vcl/qt/KeyRepeats.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>

namespace vcl::qt {

KeyRepeats::KeyRepeats() {
    QApplication::instance()->installEventFilter(this);
}

KeyRepeats::~KeyRepeats() {
    QApplication::instance()->removeEventFilter(this);
}

// Under X a held key comes as a release and a press, again and again. Qt marks them as a
// repeat only where it finds the press already queued behind the release, which a busy
// program often does not: the server gives the two the same time, which marks the press
// here however the queue stands.
bool KeyRepeats::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    bool repeat = key->isAutoRepeat();
    if (event->type() == QEvent::KeyRelease) {
        releasedKey_ = key->key();
        releasedAt_ = key->timestamp();
    } else if (releasedAt_ != 0 && key->key() == releasedKey_ && key->timestamp() == releasedAt_) {
        repeat = true;
    }
    // The event goes from the focus up through its parents: the box takes Esc on its way.
    return repeat && (qobject_cast<QAbstractButton*>(watched) != nullptr ||
                      qobject_cast<QDialogButtonBox*>(watched) != nullptr ||
                      qobject_cast<QDialog*>(watched) != nullptr);
}

}  // namespace vcl::qt
