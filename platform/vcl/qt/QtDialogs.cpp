#include "platform/vcl/qt/QtDialogs.h"

#include "platform/vcl/qt/DialogBox.h"

namespace vcl::qt {

void QtDialogs::ShowMessage(const std::string& title, const std::string& text, TBoxClosed closed) {
    DialogBox box(title, text, DialogBox::Kind::Message);
    box.CentreOnScreen();
    box.Run();
    closed();
}

void QtDialogs::ShowError(const std::string& title, const std::string& text, TBoxClosed closed) {
    DialogBox box(title, text, DialogBox::Kind::Error);
    box.Run();
    closed();
}

}  // namespace vcl::qt
