#include "platform/vcl/qt/QtDialogs.h"

#include <QApplication>
#include <QPointer>
#include <vector>

#include "platform/vcl/qt/DialogBox.h"

namespace vcl::qt {

namespace {

// Qt's modality refuses only the input that comes through the window system; a press
// through the accessibility interface would still reach a button of another window. So
// the controls that take the focus, the buttons and fields, of every other window are
// disabled while the box is open, and say so; the windows are not, which would grey
// their labels too. The focus goes back where it was.
void runAlone(DialogBox& box) {
    const QPointer<QWidget> focus = QApplication::focusWidget();
    // Taken before the controls go: a disabled focus would move along the tab order.
    if (focus) {
        focus->clearFocus();
    }
    std::vector<QPointer<QWidget>> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == &box) {
            continue;
        }
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // The box is a child of its window, with controls of its own.
            if (control->window() == window && (control->focusPolicy() & Qt::TabFocus) != 0 &&
                control->isEnabled()) {
                control->setEnabled(false);
                disabled.emplace_back(control);
            }
        }
    }
    box.Run();
    for (const QPointer<QWidget>& control : disabled) {
        if (control) {
            control->setEnabled(true);
        }
    }
    if (focus) {
        focus->activateWindow();
        focus->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace

void QtDialogs::ShowMessage(const std::string& title, const std::string& text) {
    DialogBox box(title, text, DialogBox::Kind::Message);
    box.CentreOnScreen();
    runAlone(box);
}

void QtDialogs::ShowError(const std::string& title, const std::string& text) {
    DialogBox box(title, text, DialogBox::Kind::Error);
    runAlone(box);
}

}  // namespace vcl::qt
