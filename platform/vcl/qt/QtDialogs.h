#pragma once

#include "platform/vcl/Dialogs.h"

namespace vcl::qt {

// The real dialogs, on Qt Widgets.
class QtDialogs : public TDialogs {
public:
    void ShowMessage(const std::string& title, const std::string& text) override;
    void ShowError(const std::string& title, const std::string& text) override;
};

}  // namespace vcl::qt
