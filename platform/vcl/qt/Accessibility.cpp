#include "platform/vcl/qt/Accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace vcl::qt {

namespace {

constexpr const char* kRole = "tetrolinAccessibleRole";
constexpr const char* kAnnouncer = "tetrolinAnnouncer";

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

// What a window tells a screen reader without a widget of its own: a notification that
// shows, which screen readers read out wherever the focus is. Qt 6.4 has no announcement
// event, and no live region that its AT-SPI bridge would tell.
// It belongs to the application, not to the window: a child of the window would go while
// the window is half destroyed, and Qt's bridge would then ask it for the window.
class Announcer : public QObject {
public:
    explicit Announcer(QWidget* window) : QObject(QCoreApplication::instance()), window(window) {}
    QPointer<QWidget> window;
    QString text;
    std::vector<QPointer<QLabel>> changed;
};

class AnnouncerInterface : public QAccessibleObject {
public:
    explicit AnnouncerInterface(Announcer* announcer) : QAccessibleObject(announcer) {}
    QAccessibleInterface* parent() const override {
        const QPointer<QWidget>& window = static_cast<Announcer*>(object())->window;
        return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<Announcer*>(object())->text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QRect rect() const override { return {}; }
};

// The labels that changed, read in the window's order, top to bottom and then left to
// right, as the window reads.
void announceChanged(Announcer* announcer) {
    std::vector<QLabel*> labels;
    for (const QPointer<QLabel>& label : announcer->changed) {
        if (label && std::find(labels.begin(), labels.end(), label) == labels.end()) {
            labels.push_back(label);
        }
    }
    announcer->changed.clear();
    const QWidget* window = announcer->window;
    if (!window) {
        return;
    }
    const auto place = [window](const QLabel* label) {
        const QPoint at = label->mapTo(window, QPoint(0, 0));
        return std::pair(at.y(), at.x());
    };
    std::stable_sort(labels.begin(), labels.end(),
                     [&](const auto* a, const auto* b) { return place(a) < place(b); });
    QStringList texts;
    for (const QLabel* label : labels) {
        texts.append(label->text());
    }
    announcer->text = texts.join(QStringLiteral(". "));
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QAccessibleInterface* withRole(const QString&, QObject* object) {
    if (auto* announcer = dynamic_cast<Announcer*>(object)) {
        return new AnnouncerInterface(announcer);
    }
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

void AnnounceChange(QLabel* label) {
    QWidget* window = label->window();
    if (!window->isVisible() || !QAccessible::isActive()) {
        return;
    }
    auto* announcer = dynamic_cast<Announcer*>(window->property(kAnnouncer).value<QObject*>());
    if (!announcer) {
        announcer = new Announcer(window);
        window->setProperty(kAnnouncer, QVariant::fromValue<QObject*>(announcer));
    }
    if (announcer->changed.empty()) {
        QTimer::singleShot(0, announcer, [announcer] { announceChanged(announcer); });
    }
    announcer->changed.emplace_back(label);
}

}  // namespace vcl::qt
