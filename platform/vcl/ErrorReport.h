#pragma once

#include <exception>
#include <functional>
#include <string>

namespace vcl {

class TModalBoxes;

namespace native {
class Toolkit;
}

// The application's top-level error report: what an event handler throws ends there,
// never in the toolkit's event loop.
class TErrorReport {
public:
    // `title` is asked for each report: it is derived only when first needed.
    TErrorReport(native::Toolkit& toolkit, TModalBoxes& dialogs,
                 std::function<const std::string&()> title)
        : toolkit_(toolkit), dialogs_(dialogs), title_(std::move(title)) {}

    // Runs an event handler; whatever it throws goes to Report.
    void Dispatch(const std::function<void()>& handler);
    // Cancels a mouse capture and shows the message, with the period rule, in the error box.
    void Report(const std::exception_ptr& error);

private:
    native::Toolkit& toolkit_;
    TModalBoxes& dialogs_;
    std::function<const std::string&()> title_;
};

}  // namespace vcl
