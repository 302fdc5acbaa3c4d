#pragma once

#include <QAccessible>

class QWidget;

namespace vcl {

// Makes screen readers announce `widget` in `role`, where Qt's own choice for its class
// is too general (a plain top-level QWidget is only a "filler"). Set before the widget
// is first shown.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

}  // namespace vcl
