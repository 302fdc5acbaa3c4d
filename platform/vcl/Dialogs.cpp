/*
 * Builds each dialog as a local DialogBox and runs it; only the plain message is centred on the
 * screen explicitly, before it runs.
 */
#include "platform/vcl/Dialogs.h"

#include "platform/vcl/DialogBox.h"

namespace vcl {

void TQtDialogs::ShowMessage(const std::string& title, const std::string& text) {
    DialogBox box(title, text, DialogBox::Icon::None);
    box.CentreOnScreen();
    box.Run();
}

void TQtDialogs::ShowError(const std::string& title, const std::string& text) {
    DialogBox box(title, text, DialogBox::Icon::Error);
    box.Run();
}

}  // namespace vcl
