#pragma once

#include <QObject>

namespace vcl::qt {

// A key's auto-repeat presses nothing, neither a form's button nor a box's OK: a key held
// since it pressed a button, or since the press that closed a box, is no new press. The
// fields take repeats as typing. While this lives, it holds for every widget.
class KeyRepeats : public QObject {
public:
    KeyRepeats();
    ~KeyRepeats() override;
    KeyRepeats(const KeyRepeats&) = delete;
    KeyRepeats& operator=(const KeyRepeats&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int releasedKey_ = 0;
    unsigned long releasedAt_ = 0;
};

}  // namespace vcl::qt
