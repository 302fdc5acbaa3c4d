#include "platform/vcl/qt/FormWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "platform/vcl/Geometry.h"
#include "platform/vcl/qt/Accessibility.h"
#include "platform/vcl/qt/FormFont.h"
#include "platform/vcl/qt/QtControls.h"
#include "platform/vcl/qt/QtText.h"

namespace vcl::qt {

// The whole outer size goes to the client area for now, and placeFrame later takes the frame off
// it.
FormWindow::FormWindow(QRect outer) : outer_(outer) {
    SetAccessibleRole(this, QAccessible::Window);
    resize(outer.size());
    move(onScreen().topLeft());
}

bool FormWindow::event(QEvent* event) {
    const bool result = QWidget::event(event);
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            placeFrame();
            break;
        case QEvent::WindowTitleChange:
            // What a task bar or an icon shows: the caption, where Qt would name the window
            // with nothing.
            setWindowIconText(windowTitle());
            break;
        default:
            break;
    }
    return result;
}

// Does nothing until the native window exists and reports margins that are not all zero, so a
// window without a frame keeps its first size.
void FormWindow::placeFrame() {
    if (placed_ || !windowHandle()) {
        return;
    }
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) {
        return;
    }
    // Set before the resize and the move, whose own events lead back here. It also leaves later
    // moves and resizes by the user alone.
    placed_ = true;
    // Qt's resize counts the client area only: an outer width of 400 with borders of 4 on each
    // side leaves 392.
    resize(outer_.width() - frame.left() - frame.right(),
           outer_.height() - frame.top() - frame.bottom());
    // For a top-level widget, move places the corner of the frame, so the outer position needs no
    // correction.
    move(onScreen().topLeft());
}

// The outer rectangle fitted into the available area of the window's screen, or of the primary
// one; with no screen at all it is returned unchanged.
QRect FormWindow::onScreen() const {
    const QScreen* at = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!at) {
        return outer_;
    }
    const QRect area = at->availableGeometry();
    const TRect fitted = FitInside({outer_.x(), outer_.y(), outer_.width(), outer_.height()},
                                   {area.x(), area.y(), area.width(), area.height()});
    return {fitted.left, fitted.top, fitted.width, fitted.height};
}

QtWindow::QtWindow(const FormDefinition& definition, TRect outer, const native::FormFont& font)
    : window_(QRect(outer.left, outer.top, outer.width, outer.height)) {
    window_.setObjectName(fromUtf8(definition.name));
    window_.setWindowTitle(fromUtf8(definition.caption));
    window_.setFont(FontOf(font));
}

std::string QtWindow::Caption() const {
    return toUtf8(window_.windowTitle());
}

// The bounds are applied as given: no scale is added here, so callers pass them already scaled.
template <class Control>
std::unique_ptr<Control> QtWindow::place(std::unique_ptr<Control> control, const std::string& name,
                                         TRect bounds) {
    QWidget* widget = WidgetOf(*control);
    widget->setObjectName(fromUtf8(name));
    widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    return control;
}

std::unique_ptr<native::Label> QtWindow::AddLabel(const std::string& name, TRect bounds,
                                                  const std::string& caption) {
    // The caption after the geometry: the label then sizes itself to its text.
    auto label = place(MakeLabel(&window_), name, bounds);
    label->SetCaption(caption);
    return label;
}

std::unique_ptr<native::Button> QtWindow::AddButton(const std::string& name, TRect bounds,
                                                    const std::string& caption) {
    auto button = place(MakeButton(&window_), name, bounds);
    button->SetCaption(caption);
    return button;
}

std::unique_ptr<native::Edit> QtWindow::AddEdit(const std::string& name, TRect bounds,
                                                const std::string& text) {
    auto edit = place(MakeEdit(&window_), name, bounds);
    edit->SetText(text);
    return edit;
}

// Qt's chain is built pair by pair from the front: for A, B, C first A to B, then B to C. The
// first control also gets the focus, even when it is the only one; an empty order changes nothing.
void QtWindow::SetTabOrder(const std::vector<native::Control*>& order) {
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(WidgetOf(*order[i - 1]), WidgetOf(*order[i]));
    }
    if (!order.empty()) {
        WidgetOf(*order.front())->setFocus(Qt::OtherFocusReason);
    }
}

void QtWindow::Show() {
    window_.show();
}

}  // namespace vcl::qt
