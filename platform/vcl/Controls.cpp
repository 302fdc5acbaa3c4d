#include "platform/vcl/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "platform/vcl/Application.h"
#include "platform/vcl/QtText.h"

namespace vcl {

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

TButton::TButton(QWidget* parent) : TControl(new QPushButton(parent)) {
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

TEdit::TEdit(QWidget* parent) : TControl(new QLineEdit(parent)) {
    edit()->setMaxLength(std::numeric_limits<int>::max());  // Qt's default stops at 32767
}

QLineEdit* TEdit::edit() const {
    return static_cast<QLineEdit*>(widget());
}

std::string TEdit::Text() const {
    return toUtf8(edit()->text());
}

void TEdit::setText(const std::string& text) {
    edit()->setText(fromUtf8(text));
}

}  // namespace vcl
