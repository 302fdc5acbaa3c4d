/*
 * Wraps Qt's label, button and line edit as the controls the window layer works with. Each class
 * joins a native interface to QtControl, which keeps a bare pointer to the widget; destroying the
 * wrapper leaves the widget to its parent. Text crosses between UTF-8 and QString in the getters
 * and setters. Code that needs the widget itself goes through WidgetOf.
 */
#include "platform/vcl/qt/QtControls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "platform/vcl/qt/FirstLineOnly.h"
#include "platform/vcl/qt/QtText.h"

namespace vcl::qt {

namespace {

// Enter and keypad Enter press a focused button, as Space does and as they do on
// Windows and in GTK. Only the focused button: none is the default.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // Keypad Enter arrives with the keypad modifier set, which must not count as a held key;
        // Ctrl+Enter and the like go on to Qt.
        const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (enter && modifiers == Qt::NoModifier) {
            // A held key clicks once. Its repeats are still accepted, so that they don't travel on
            // to the parent widget.
            if (!event->isAutoRepeat()) {
                click();
            }
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

class Label : public native::Label, public QtControl {
public:
    explicit Label(QWidget* parent) : QtControl(new QLabel(parent)) {
        label()->setFocusPolicy(Qt::NoFocus);
        label()->setTextFormat(Qt::PlainText);
    }
    std::string Caption() const override { return toUtf8(label()->text()); }
    void SetCaption(const std::string& caption) override {
        label()->setText(fromUtf8(caption));
        // Replaces the size set earlier and keeps the position, so a caption set later resizes the
        // label again.
        label()->resize(label()->sizeHint());
    }
    void SetFocusControl(native::Control& control) override {
        // With a buddy set, an "&" in the caption marks a shortcut key that moves the focus to
        // that control.
        label()->setBuddy(WidgetOf(control));
    }

private:
    // The cast holds because the constructor made the widget as a QLabel; the other two classes
    // rely on the same rule.
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

class Button : public native::Button, public QtControl {
public:
    explicit Button(QWidget* parent) : QtControl(new PushButton(parent)) {
        button()->setAutoDefault(false);
        button()->setDefault(false);
    }
    std::string Caption() const override { return toUtf8(button()->text()); }
    void SetCaption(const std::string& caption) override { button()->setText(fromUtf8(caption)); }
    // Goes through the same clicked signal as a press by the user, so the handler runs for both; a
    // disabled button ignores it.
    void Click() override { button()->click(); }
    void SetOnClick(std::function<void()> pressed) override {
        // The button is the connection's context too, so the handler is dropped when the button is
        // destroyed.
        QObject::connect(button(), &QPushButton::clicked, button(), std::move(pressed));
    }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

// Qt's own field; the validator keeps the first line of whatever comes in.
class Edit : public native::Edit, public QtControl {
public:
    explicit Edit(QWidget* parent) : QtControl(new QLineEdit(parent)) {
        edit()->setMaxLength(std::numeric_limits<int>::max());  // Qt's default stops at 32767
        // The field is the validator's parent and deletes it.
        edit()->setValidator(new FirstLineOnly(edit()));
    }
    std::string Text() const override { return toUtf8(edit()->text()); }
    void SetText(const std::string& text) override { edit()->setText(fromUtf8(text)); }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

}  // namespace

std::unique_ptr<native::Label> MakeLabel(QWidget* parent) {
    return std::make_unique<Label>(parent);
}

std::unique_ptr<native::Button> MakeButton(QWidget* parent) {
    return std::make_unique<Button>(parent);
}

std::unique_ptr<native::Edit> MakeEdit(QWidget* parent) {
    return std::make_unique<Edit>(parent);
}

// The native interface and QtControl are unrelated bases, so only a dynamic cast gets across; a
// control that is not a QtControl throws std::bad_cast.
QWidget* WidgetOf(native::Control& control) {
    return dynamic_cast<QtControl&>(control).widget();
}

}  // namespace vcl::qt
