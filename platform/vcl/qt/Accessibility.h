#pragma once

#include <QAccessible>

class QWidget;

namespace vcl::qt {

// While this lives, screen readers announce a widget in the role SetAccessibleRole gave it.
class AccessibleRoles {
public:
    AccessibleRoles();
    ~AccessibleRoles();
    AccessibleRoles(const AccessibleRoles&) = delete;
    AccessibleRoles& operator=(const AccessibleRoles&) = delete;
};

// Makes screen readers announce `widget` in `role`, where Qt's own choice for its class
// is too general (a plain top-level QWidget is only a "filler"). Set before the widget
// is first shown.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

}  // namespace vcl::qt
