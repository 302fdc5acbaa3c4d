#pragma once

#include "platform/vcl/Controls.h"
#include "platform/vcl/Native.h"

class QWidget;

namespace vcl::qt {

// The Qt widget behind each control.
class QtControl {
public:
    explicit QtControl(QWidget* widget) : widget_(widget) {}
    QWidget* widget() const { return widget_; }

private:
    QWidget* widget_;
};

// Each control is made as a child of `parent`, which owns it.
std::unique_ptr<native::Label> MakeLabel(QWidget* parent);
std::unique_ptr<native::Button> MakeButton(QWidget* parent);
std::unique_ptr<native::Edit> MakeEdit(QWidget* parent);

// The widget of a control made here.
QWidget* WidgetOf(native::Control& control);
inline QWidget* WidgetOf(const TControl& control) {
    return WidgetOf(control.Native());
}

}  // namespace vcl::qt
