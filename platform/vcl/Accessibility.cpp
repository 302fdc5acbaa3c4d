/*
 * Keeps a widget's role in a dynamic property, from which a factory registered with Qt builds the
 * accessible interface on request.
 */
#include "platform/vcl/Accessibility.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace vcl {

namespace {

constexpr const char* kRole = "tetrolinAccessibleRole";

QAccessibleInterface* withRole(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    const QVariant role = widget->property(kRole);
    // Null leaves widgets without a role to Qt's other factories.
    return role.isValid() ? new QAccessibleWidget(widget, role.value<QAccessible::Role>())
                          : nullptr;
}

}  // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
    // A static initialiser, so the factory is installed once, on the first call.
    static const bool installed = (QAccessible::installFactory(withRole), true);
    (void)installed;
    widget->setProperty(kRole, QVariant::fromValue(role));
}

}  // namespace vcl
