#include "platform/vcl/qt/QtDialogs.h"

#include <QApplication>
#include <QPointer>
#include <vector>

#include "platform/vcl/qt/DialogBox.h"

namespace vcl::qt {

namespace {

// Qt's modality refuses only the input that comes through the window system; a press
// through the accessibility interface would still reach a button of another window. So
// every other window of the program is disabled while the box is open, and says so. The
// focus goes back where it was.
void runAlone(DialogBox& box) {
    const QPointer<QWidget> focus = QApplication::focusWidget();
    std::vector<QPointer<QWidget>> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &box && window->isEnabled()) {
            window->setEnabled(false);
            disabled.emplace_back(window);
        }
    }
    // A child of a disabled window is disabled with it; a window of its own may be enabled.
    box.setEnabled(true);
    box.Run();
    for (const QPointer<QWidget>& window : disabled) {
        if (window) {
            window->setEnabled(true);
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
