#include "platform/vcl/qt/QtControls.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <functional>
#include <limits>

#include "platform/vcl/qt/Accessibility.h"
#include "platform/vcl/qt/FirstLineOnly.h"
#include "platform/vcl/qt/QtText.h"

namespace vcl::qt {

namespace {

// Enter and keypad Enter press a focused button, as Space does and as they do on
// Windows and in GTK. Only the focused button: none is the default. A key's repeats never
// reach it (KeyRepeats).
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (enter && modifiers == Qt::NoModifier) {
            click();
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// What the front asks of a control that takes the focus, on its widget.
template <class Native>
class QtFocusable : public Native, public QtControl {
public:
    using QtControl::QtControl;
    void SetEnabled(bool enabled) override {
        // Taken first: Qt would pass the focus of a widget it disables along the tab order.
        if (!enabled && widget()->hasFocus()) {
            widget()->clearFocus();
        }
        widget()->setEnabled(enabled);
    }
    bool HasFocus() const override { return widget()->hasFocus(); }
    void SetFocus() override {
        widget()->activateWindow();
        widget()->setFocus(Qt::OtherFocusReason);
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
        label()->resize(label()->sizeHint());
        AnnounceChange(label());
    }
    void SetFocusControl(native::Control& control) override {
        label()->setBuddy(WidgetOf(control));
    }

private:
    // The cast holds because the constructor made the widget as a QLabel; the other two classes
    // rely on the same rule.
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

class Button : public QtFocusable<native::Button> {
public:
    explicit Button(QWidget* parent) : QtFocusable(new PushButton(parent)) {
        button()->setAutoDefault(false);
        button()->setDefault(false);
    }
    std::string Caption() const override { return toUtf8(button()->text()); }
    void SetCaption(const std::string& caption) override { button()->setText(fromUtf8(caption)); }
    void Click() override { button()->click(); }
    void SetOnClick(std::function<void()> pressed) override {
        QObject::connect(button(), &QPushButton::clicked, button(), std::move(pressed));
    }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

// Qt's field keeps a record in its undo history for each character an edit inserts or
// removes, and never gives that memory back: a huge text pasted and deleted holds many
// times its own size for good. An edit of more than a plain Qt field can hold (its
// default length limit) is made as a new text instead, which Qt keeps out of the history
// and which clears it: such an edit cannot be undone, and emptying the field gives its
// memory back. Each way in that can bring a large text is met: the keys, the menu, the
// middle button, an input method and a drop.
class LineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!isReadOnly()) {
            if (event->matches(QKeySequence::Paste)) {
                if (PastedWhole(QClipboard::Clipboard)) {
                    event->accept();
                    return;
                }
            } else if (selectionLength() > kLargeEdit) {
                const bool cut = event->matches(QKeySequence::Cut);
                if ((cut || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
                    RemovedWhole(cut)) {
                    event->accept();
                    return;
                }
                // Qt then types the key into the emptied selection.
                const auto commands = Qt::ControlModifier | Qt::MetaModifier;
                if (!event->text().isEmpty() && event->text().front().isPrint() &&
                    !(event->modifiers() & commands)) {
                    Replace({});
                }
            }
        }
        QLineEdit::keyPressEvent(event);
    }

    // Qt's own menu, its Paste, Cut and Delete taking the same way as their keys. Qt 6.4
    // names none of its actions: they are known by their texts, in Qt's own translation.
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction* action : menu->actions()) {
            const QString name = action->text().section(u'\t', 0, 0);
            std::function<void()> edit;
            if (name == QLineEdit::tr("&Paste")) {
                edit = [this] {
                    if (!PastedWhole(QClipboard::Clipboard)) {
                        paste();
                    }
                };
            } else if (name == QLineEdit::tr("Cu&t")) {
                edit = [this] {
                    if (!RemovedWhole(true)) {
                        cut();
                    }
                };
            } else if (name == QLineEdit::tr("Delete")) {
                edit = [this] {
                    if (!RemovedWhole(false)) {
                        del();
                    }
                };
            } else {
                continue;
            }
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, this, std::move(edit));
        }
        menu->popup(event->globalPos());
    }

    // The middle button pastes the X selection at the cursor.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::MiddleButton && !isReadOnly() &&
            QGuiApplication::clipboard()->supportsSelection()) {
            deselect();
            if (PastedWhole(QClipboard::Selection)) {
                event->accept();
                return;
            }
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    // A text an input method commits whole, with nothing being composed.
    void inputMethodEvent(QInputMethodEvent* event) override {
        if (!isReadOnly() && event->preeditString().isEmpty() && event->replacementLength() == 0 &&
            !event->commitString().isEmpty()) {
            const QString piece = FirstLineOnly::FirstLineOf(event->commitString());
            if (piece.size() > kLargeEdit || selectionLength() > kLargeEdit) {
                Replace(piece);
                event->accept();
                return;
            }
        }
        QLineEdit::inputMethodEvent(event);
    }

    void dropEvent(QDropEvent* event) override {
        if (!isReadOnly() && event->source() != this && event->mimeData()->hasText()) {
            const QString piece = FirstLineOnly::FirstLineOf(event->mimeData()->text());
            if (piece.size() > kLargeEdit) {
                setCursorPosition(cursorPositionAt(event->position().toPoint()));
                Replace(piece);
                event->acceptProposedAction();
                setFocus(Qt::MouseFocusReason);
                return;
            }
        }
        QLineEdit::dropEvent(event);
    }

private:
    static constexpr int kLargeEdit = 32767;

    // Puts `piece` in place of the selection, or at the cursor, outside the undo history.
    void Replace(const QString& piece) {
        const bool selected = hasSelectedText();
        const int start = selected ? selectionStart() : cursorPosition();
        const QString now = text();
        setText(now.left(start) + piece + now.mid(start + (selected ? selectionLength() : 0)));
        setCursorPosition(start + static_cast<int>(piece.size()));
    }

    // Removes the selection, copied first where `copying`, where Qt's own cut or delete
    // would make a large edit; false, having done nothing, where it would not.
    bool RemovedWhole(bool copying) {
        if (selectionLength() <= kLargeEdit) {
            return false;
        }
        if (copying) {
            copy();
        }
        Replace({});
        return true;
    }

    // Pastes the first line of the clipboard's `mode` where Qt's own paste would make a
    // large edit; false, having done nothing, where it would not.
    bool PastedWhole(QClipboard::Mode mode) {
        const QString piece = FirstLineOnly::FirstLineOf(QGuiApplication::clipboard()->text(mode));
        if (piece.size() <= kLargeEdit && selectionLength() <= kLargeEdit) {
            return false;
        }
        Replace(piece);
        return true;
    }
};

// Qt's own field, its large edits kept out of the undo history; the validator keeps the
// first line of whatever comes in.
class Edit : public QtFocusable<native::Edit> {
public:
    explicit Edit(QWidget* parent) : QtFocusable(new LineEdit(parent)) {
        edit()->setMaxLength(std::numeric_limits<int>::max());  // Qt's default stops at 32767
        validator_ = new FirstLineOnly(edit());
        edit()->setValidator(validator_);
    }
    // Disabled, it keeps its text against a screen reader's writes too.
    void SetEnabled(bool enabled) override {
        QtFocusable::SetEnabled(enabled);
        validator_->Hold(enabled ? std::nullopt : std::optional<QString>(edit()->text()));
    }
    std::string Text() const override { return toUtf8(edit()->text()); }
    void SetText(const std::string& text) override { edit()->setText(fromUtf8(text)); }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    FirstLineOnly* validator_;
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
