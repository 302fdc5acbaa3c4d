#include "platform/vcl/Controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "platform/vcl/Application.h"
#include "platform/vcl/LineBreak.h"
#include "platform/vcl/LineEdit.h"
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

LineEdit* TEdit::edit() const {
    return static_cast<LineEdit*>(widget());
}

std::string TEdit::Text() const {
    return toUtf8(edit()->text());
}

void TEdit::setText(const std::string& text) {
    const QString qtText = fromUtf8(text);
    if (std::any_of(qtText.cbegin(), qtText.cend(), IsLineBreak)) {
        edit()->keepFirstLineOnly();
    }
    edit()->setText(qtText);
}

}  // namespace vcl
