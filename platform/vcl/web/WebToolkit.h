#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Native.h"

namespace vcl::web {

class PageButton;

// The toolkit in a web page: the form is a region of real elements, the dialogs are modal
// <dialog> elements, and the browser's own event loop runs the program.
class WebToolkit : public native::Toolkit {
public:
    explicit WebToolkit(const char* programName);
    ~WebToolkit() override;
    WebToolkit(const WebToolkit&) = delete;
    WebToolkit& operator=(const WebToolkit&) = delete;

    // The page's file as the build named it, not its address: a page saved, mailed or
    // served under another name keeps its title.
    std::string ProgramPath() const override { return programPath_; }
    std::string LowerCase(std::string_view text) const override;
    rtl::TFormatSettings ReadFormatSettings() const override;
    void SetOnSettingsChange(std::function<void()> changed) override;
    std::unique_ptr<TDialogs> CreateDialogs() override;
    // The page has the one font it carries, and no other.
    bool HasFontFamily(const std::string& family, int height,
                       const std::string& texts) const override;
    std::unique_ptr<native::FontMetrics> MeasureFont(const std::string& family,
                                                     int height) override;
    // The form stands in the page's flow: of `outer` only its size counts.
    std::unique_ptr<native::Window> CreateWindow(const FormDefinition& definition, TRect outer,
                                                 const native::FormFont& font) override;
    void ReleaseMouseCapture() override;
    // Shows `main` and leaves the rest to the browser's event loop: it never returns, and
    // what the caller holds on its stack stays alive.
    [[noreturn]] void Run(native::Window& main,
                          const std::function<const std::string&()>& title) override;

    // What the page's events reach, through the running toolkit.
    static WebToolkit* Running() { return running_; }
    void Press(int element) const;
    void SettingsChanged() const;
    void Register(int element, PageButton* button);
    void Unregister(int element);
    // A box opened, its closing kept under the number returned, until the page reports it.
    int OpenBox(TBoxClosed closed);
    void BoxClosed(int box);

private:
    static WebToolkit* running_;
    std::string programPath_;
    std::function<void()> settingsChanged_;
    std::map<int, PageButton*> buttons_;
    std::map<int, TBoxClosed> openBoxes_;
    int boxes_ = 0;
};

}  // namespace vcl::web
