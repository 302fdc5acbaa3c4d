#include "platform/vcl/qt/Accessibility.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace vcl::qt {

namespace {

constexpr const char* kRole = "tetrolinAccessibleRole";

QAccessibleInterface* withRole(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    const QVariant role = widget->property(kRole);
    return role.isValid() ? new QAccessibleWidget(widget, role.value<QAccessible::Role>())
                          : nullptr;
}

}  // namespace

AccessibleRoles::AccessibleRoles() {
    QAccessible::installFactory(withRole);
}

AccessibleRoles::~AccessibleRoles() {
    QAccessible::removeFactory(withRole);
}

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
    widget->setProperty(kRole, QVariant::fromValue(role));
}

}  // namespace vcl::qt
