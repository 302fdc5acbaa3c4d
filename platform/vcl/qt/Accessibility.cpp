#include "platform/vcl/qt/Accessibility.h"

#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace vcl::qt {

namespace {

constexpr const char* kRole = "tetrolinAccessibleRole";

// A window whose children a screen reader meets as the window reads, top to bottom and
// then left to right, as the tab order goes; Qt gives them in the order they were made.
class InReadingOrder : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return static_cast<int>(children().size()); }

    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> all = children();
        return index >= 0 && index < static_cast<int>(all.size()) ? all[index] : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> all = children();
        const auto at = std::find(all.begin(), all.end(), child);
        return at == all.end() ? -1 : static_cast<int>(at - all.begin());
    }

private:
    // A row of buttons counts as its buttons; a picture without words, as a message box's
    // icon, is left out of what a screen reader reads.
    std::vector<QAccessibleInterface*> children() const {
        std::vector<QAccessibleInterface*> all;
        const auto add = [&](QAccessibleInterface* child) {
            const auto* label = qobject_cast<const QLabel*>(child->object());
            if (!label || label->pixmap().isNull()) {
                all.push_back(child);
            }
        };
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            if (!child) {
                continue;
            }
            if (qobject_cast<const QDialogButtonBox*>(child->object())) {
                for (int j = 0; j < child->childCount(); ++j) {
                    if (QAccessibleInterface* button = child->child(j)) {
                        add(button);
                    }
                }
            } else {
                add(child);
            }
        }
        // By where the widgets stand in the window: a hidden window's children have no
        // place on the screen yet.
        const QWidget* window = widget();
        const auto place = [window](const QAccessibleInterface* child) {
            const auto* widget = qobject_cast<const QWidget*>(child->object());
            const QPoint at =
                widget ? widget->mapTo(window, QPoint(0, 0)) : child->rect().topLeft();
            return std::pair(at.y(), at.x());
        };
        std::stable_sort(all.begin(), all.end(),
                         [&](const auto* a, const auto* b) { return place(a) < place(b); });
        return all;
    }
};

QAccessibleInterface* withRole(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    const QVariant role = widget->property(kRole);
    return role.isValid() ? new InReadingOrder(widget, role.value<QAccessible::Role>()) : nullptr;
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
