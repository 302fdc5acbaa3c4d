#pragma once

#include "platform/vcl/Dialogs.h"

namespace vcl::qt {

// The real dialogs, on Qt Widgets, each in a modal loop of its own: it is closed when
// its call returns.
class QtDialogs : public TDialogs {
public:
    void ShowMessage(const std::string& title, const std::string& text, TBoxClosed closed) override;
    void ShowError(const std::string& title, const std::string& text, TBoxClosed closed) override;
};

}  // namespace vcl::qt
