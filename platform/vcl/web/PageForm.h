#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/FormDefinition.h"
#include "platform/vcl/Native.h"
#include "platform/vcl/web/Page.h"

namespace vcl::web {

class WebToolkit;

// An element of the form, by the number page.js gave it.
class PageControl {
public:
    explicit PageControl(int element) : element_(element) {}
    int element() const { return element_; }

private:
    int element_;
};

// What the front asks of a control that takes the focus, on its element.
template <class Native>
class PageFocusable : public Native, public PageControl {
public:
    using PageControl::PageControl;
    void SetEnabled(bool enabled) override { page::SetEnabled(element(), enabled); }
    bool HasFocus() const override { return page::HasFocus(element()); }
    void SetFocus() override { page::Focus(element()); }
};

class PageButton : public PageFocusable<native::Button> {
public:
    PageButton(int element, WebToolkit& toolkit);
    ~PageButton() override;
    PageButton(const PageButton&) = delete;
    PageButton& operator=(const PageButton&) = delete;

    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    void Click() override { Press(); }
    void SetOnClick(std::function<void()> pressed) override { pressed_ = std::move(pressed); }
    void Press() const;

private:
    WebToolkit& toolkit_;
    std::function<void()> pressed_;
};

// A font as the page's canvas measures it. The page narrows a font by scaling its text
// across, so its steps are percent of the normal width and widths follow them exactly.
class PageFontMetrics : public native::FontMetrics {
public:
    PageFontMetrics(std::string family, int height);
    int TextHeight() const override;
    int NormalWidth() const override { return 100; }
    int TextWidth(const std::string& text, int width) const override;
    // The page draws smoothed and at fractions of a pixel, from outlines: a narrowed
    // stroke grows fainter but keeps its share of the width.
    int InkWidth(const std::string& text, int width) const override {
        return TextWidth(text, width);
    }
    bool Bitmap() const override { return false; }

private:
    std::string family_;
    int pixels_;
};

// The form as a region of the page, named and titled by its caption, `outer` large.
class PageForm : public native::Window {
public:
    PageForm(const FormDefinition& definition, TRect outer, const native::FormFont& font,
             WebToolkit& toolkit);

    std::string Caption() const override { return caption_; }
    std::unique_ptr<native::Label> AddLabel(const std::string& name, TRect bounds,
                                            const std::string& caption) override;
    std::unique_ptr<native::Button> AddButton(const std::string& name, TRect bounds,
                                              const std::string& caption) override;
    std::unique_ptr<native::Edit> AddEdit(const std::string& name, TRect bounds,
                                          const std::string& text) override;
    void SetTabOrder(const std::vector<native::Control*>& order) override;
    void Show() override;

private:
    WebToolkit& toolkit_;
    std::string caption_;
};

}  // namespace vcl::web
