#pragma once

#include "platform/vcl/Dialogs.h"

namespace vcl::win32 {

// The system's message box, for the message dialog and the error box alike, each in its
// own modal loop: it is closed when its call returns.
class Win32Dialogs : public TDialogs {
public:
    void ShowMessage(const std::string& title, const std::string& text, TBoxClosed closed) override;
    void ShowError(const std::string& title, const std::string& text, TBoxClosed closed) override;
};

}  // namespace vcl::win32
