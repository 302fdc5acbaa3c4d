#pragma once

#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

namespace vcl {

class LineEdit;

class TApplication;

class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler; the argument is the object that fired the event.
using TNotifyEvent = std::function<void(TObject* sender)>;

// A control placed on a form: it wraps the Qt widget, which the form's window owns.
class TControl : public TObject {
public:
    explicit TControl(QWidget* widget) : widget_(widget) {}
    QWidget* widget() const { return widget_; }
    std::string Name() const;

private:
    QWidget* widget_;
};

// A label sizes itself to its text and never takes the focus.
class TLabel : public TControl {
public:
    explicit TLabel(QWidget* parent);
    std::string Caption() const;
    void setCaption(const std::string& caption);
    // The control a screen reader names by this label's text.
    void setFocusControl(TControl* control);

private:
    QLabel* label() const;
};

// A plain push button: neither the default nor the cancel button. When it has the focus,
// Space, Enter and keypad Enter press it.
class TButton : public TControl {
public:
    explicit TButton(QWidget* parent);
    std::string Caption() const;
    void setCaption(const std::string& caption);
    // Fires OnClick, as a click with the mouse or a key does.
    void Click();
    // Exceptions that leave the handler go to the application's error report.
    void setOnClick(TApplication& application, TNotifyEvent handler);

private:
    QPushButton* button() const;
};

// A single-line bordered edit field that selects its whole text when entered by keyboard.
// Of text with line breaks, pasted or set, it keeps the first line only.
class TEdit : public TControl {
public:
    explicit TEdit(QWidget* parent);
    std::string Text() const;
    void setText(const std::string& text);

private:
    LineEdit* edit() const;
};

}  // namespace vcl
