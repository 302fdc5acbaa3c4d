#include "platform/vcl/Application.h"

#include "platform/rtl/Texts.h"

namespace vcl {

TApplication::TApplication(std::unique_ptr<native::Toolkit> toolkit)
    : toolkit_(std::move(toolkit)),
      dialogs_(toolkit_->CreateDialogs()),
      errorReport_(*toolkit_, dialogs_, [this]() -> const std::string& { return Title(); }) {
    ReadFormatSettings();
    toolkit_->SetOnSettingsChange([this] { ReadFormatSettings(); });
}

TApplication::~TApplication() {
    DestroyForms();
    // The callback holds `this`, so it is cleared while the toolkit still exists.
    toolkit_->SetOnSettingsChange({});
}

const std::string& TApplication::Title() const {
    if (!title_) {
        title_ = rtl::ApplicationTitle(toolkit_->ProgramPath(), [this](std::string_view text) {
            return toolkit_->LowerCase(text);
        });
    }
    return *title_;
}

void TApplication::ReadFormatSettings() {
    formatSettings_ = toolkit_->ReadFormatSettings();
}

void TApplication::setDialogs(std::unique_ptr<TDialogs> dialogs) {
    dialogs_.setShown(dialogs ? std::move(dialogs) : toolkit_->CreateDialogs());
}

void TApplication::DestroyForms() {
    mainWindow_ = nullptr;
    // Newest first, an order the vector's own destruction does not promise.
    while (!forms_.empty()) {
        forms_.pop_back();
    }
}

void TApplication::Run() {
    if (mainWindow_) {
        toolkit_->Run(*mainWindow_, [this]() -> const std::string& { return Title(); });
    }
}

void TApplication::ShowMessage(const std::string& text) {
    dialogs_.ShowMessage(Title(), text);
}

}  // namespace vcl
