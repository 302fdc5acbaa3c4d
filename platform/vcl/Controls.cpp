#include "platform/vcl/Controls.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "platform/vcl/Application.h"
#include "platform/vcl/LineBreak.h"
#include "platform/vcl/QtText.h"

namespace vcl {

namespace {

// Enter and keypad Enter press a focused button, as Space does and as they do on
// Windows and in GTK. Only the focused button: none is the default.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (enter && modifiers == Qt::NoModifier) {
            if (!event->isAutoRepeat()) {
                click();
            }
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// A single-line field keeps only the first line of what is pasted, dropped or typed
// through an input method, as native single-line fields do; a first line that is empty
// inserts nothing. The field never holds a line break, so any break comes from the
// insertion that has just ended at the cursor, and what lies from the break to the
// cursor goes.
class FirstLineOnly : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& cursor) const override {
        const auto found = std::find_if(text.cbegin(), text.cend(), IsLineBreak);
        if (found != text.cend()) {
            const int at = static_cast<int>(found - text.cbegin());
            const int end = std::max(at, cursor);
            text.remove(at, end - at);
            cursor = at;
            // A second break can only be left when the cursor stood before the first.
            text.erase(std::remove_if(text.begin(), text.end(), IsLineBreak), text.end());
        }
        return Acceptable;
    }
};

// A field makes its filter only when something may first put text into it: any input
// of the user's, a text with a line break set by the program, or an assistive technology,
// which sets texts without an event to the field. Until then the code of Qt's validators
// stays unpaged.
class LineEdit : public QLineEdit {
public:
    explicit LineEdit(QWidget* parent) : QLineEdit(parent) {
        static FilterWhileAccessible observer;
        static const bool installed = (QAccessible::installActivationObserver(&observer), true);
        (void)installed;
        if (QAccessible::isActive()) {
            keepFirstLineOnly();
        }
    }
    void keepFirstLineOnly() {
        if (!validator()) {
            setValidator(new FirstLineOnly(this));
        }
    }

protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
            case QEvent::InputMethod:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::ContextMenu:
            case QEvent::DragEnter:
            case QEvent::Drop:
                keepFirstLineOnly();
                break;
            default:
                break;
        }
        return QLineEdit::event(event);
    }

private:
    class FilterWhileAccessible : public QAccessible::ActivationObserver {
        void accessibilityActiveChanged(bool active) override {
            if (!active) {
                return;
            }
            for (QWidget* widget : QApplication::allWidgets()) {
                if (auto* edit = dynamic_cast<LineEdit*>(widget)) {
                    edit->keepFirstLineOnly();
                }
            }
        }
    };
};

}  // namespace

std::string TControl::Name() const {
    return toUtf8(widget_->objectName());
}

TLabel::TLabel(QWidget* parent) : TControl(new QLabel(parent)) {
    label()->setFocusPolicy(Qt::NoFocus);
    label()->setTextFormat(Qt::PlainText);
}

QLabel* TLabel::label() const {
    return static_cast<QLabel*>(widget());
}

std::string TLabel::Caption() const {
    return toUtf8(label()->text());
}

void TLabel::setCaption(const std::string& caption) {
    label()->setText(fromUtf8(caption));
    label()->resize(label()->sizeHint());
}

void TLabel::setFocusControl(TControl* control) {
    label()->setBuddy(control->widget());
}

TButton::TButton(QWidget* parent) : TControl(new PushButton(parent)) {
    button()->setAutoDefault(false);
    button()->setDefault(false);
}

QPushButton* TButton::button() const {
    return static_cast<QPushButton*>(widget());
}

std::string TButton::Caption() const {
    return toUtf8(button()->text());
}

void TButton::setCaption(const std::string& caption) {
    button()->setText(fromUtf8(caption));
}

void TButton::Click() {
    button()->click();
}

void TButton::setOnClick(TApplication& application, TNotifyEvent handler) {
    QObject::connect(button(), &QPushButton::clicked, button(),
                     [this, &application, handler = std::move(handler)] {
                         application.Dispatch([&] { handler(this); });
                     });
}

TEdit::TEdit(QWidget* parent) : TControl(new LineEdit(parent)) {
    edit()->setMaxLength(std::numeric_limits<int>::max());  // Qt's default stops at 32767
}

QLineEdit* TEdit::edit() const {
    return static_cast<QLineEdit*>(widget());
}

std::string TEdit::Text() const {
    return toUtf8(edit()->text());
}

void TEdit::setText(const std::string& text) {
    const QString qtText = fromUtf8(text);
    if (std::any_of(qtText.cbegin(), qtText.cend(), IsLineBreak)) {
        static_cast<LineEdit*>(edit())->keepFirstLineOnly();
    }
    edit()->setText(qtText);
}

}  // namespace vcl
