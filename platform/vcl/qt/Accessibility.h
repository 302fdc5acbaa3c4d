#pragma once

#include <QAccessible>

class QLabel;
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

// Tells screen readers that `label`, in a window on the screen, has a new text: the labels
// that change in one pass of the event loop are read out once it is done, as one text.
void AnnounceChange(QLabel* label);

}  // namespace vcl::qt
