#include "platform/vcl/ErrorReport.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Texts.h"
#include "platform/vcl/ModalBoxes.h"
#include "platform/vcl/Native.h"

namespace vcl {

void TErrorReport::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        Report(std::current_exception());
    }
}

void TErrorReport::Report(const std::exception_ptr& error) {
    toolkit_.ReleaseMouseCapture();
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const rtl::Exception& e) {
        message = e.message();
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unknown exception";
    }
    dialogs_.ShowError(title_(), rtl::ErrorBoxText(message));
}

}  // namespace vcl
