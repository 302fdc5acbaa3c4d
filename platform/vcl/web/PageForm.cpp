#include "platform/vcl/web/PageForm.h"

#include <cstdlib>
#include <utility>

#include "platform/vcl/web/Page.h"
#include "platform/vcl/web/WebToolkit.h"

namespace vcl::web {

namespace {

int elementOf(native::Control& control) {
    return dynamic_cast<PageControl&>(control).element();
}

class PageLabel : public native::Label, public PageControl {
public:
    using PageControl::PageControl;
    std::string Caption() const override { return page::Text(element()); }
    void SetCaption(const std::string& caption) override { page::SetText(element(), caption); }
    void SetFocusControl(native::Control& control) override {
        page::SetPrompt(element(), elementOf(control));
    }
};

class PageEdit : public PageFocusable<native::Edit> {
public:
    using PageFocusable::PageFocusable;
    std::string Text() const override { return page::Text(element()); }
    // page.js keeps the first line of what it is given, as it does of what is pasted.
    void SetText(const std::string& text) override { page::SetText(element(), text); }
    void SetInputKind(InputKind kind) override {
        page::SetInputMode(element(), kind == InputKind::Decimal   ? 1
                                      : kind == InputKind::Integer ? 2
                                                                   : 0);
    }
};

}  // namespace

PageButton::PageButton(int element, WebToolkit& toolkit)
    : PageFocusable(element), toolkit_(toolkit) {
    toolkit_.Register(element, this);
}

PageButton::~PageButton() {
    toolkit_.Unregister(element());
}

std::string PageButton::Caption() const {
    return page::Text(element());
}

void PageButton::SetCaption(const std::string& caption) {
    page::SetText(element(), caption);
}

void PageButton::Press() const {
    if (pressed_) {
        pressed_();
    }
}

// CSS pixels are the designed pixels, 96 to the inch: the browser's zoom scales them.
PageFontMetrics::PageFontMetrics(std::string family, int height)
    : family_(std::move(family)), pixels_(std::abs(height)) {}

int PageFontMetrics::TextHeight() const {
    return page::TextHeight(family_, pixels_);
}

int PageFontMetrics::TextWidth(const std::string& text, int width) const {
    return page::TextWidth(family_, pixels_, text, width > 0 ? width : NormalWidth());
}

PageForm::PageForm(const FormDefinition& definition, TRect outer, const native::FormFont& font,
                   WebToolkit& toolkit)
    : toolkit_(toolkit), caption_(definition.caption) {
    page::CreateForm(caption_, outer.width, outer.height, font.family, std::abs(font.height),
                     font.width);
}

std::unique_ptr<native::Label> PageForm::AddLabel(const std::string&, TRect bounds,
                                                  const std::string& caption) {
    return std::make_unique<PageLabel>(page::Add(page::Kind::Label, bounds.left, bounds.top,
                                                 bounds.width, bounds.height, caption));
}

std::unique_ptr<native::Button> PageForm::AddButton(const std::string&, TRect bounds,
                                                    const std::string& caption) {
    return std::make_unique<PageButton>(page::Add(page::Kind::Button, bounds.left, bounds.top,
                                                  bounds.width, bounds.height, caption),
                                        toolkit_);
}

std::unique_ptr<native::Edit> PageForm::AddEdit(const std::string&, TRect bounds,
                                                const std::string& text) {
    return std::make_unique<PageEdit>(
        page::Add(page::Kind::Edit, bounds.left, bounds.top, bounds.width, bounds.height, text));
}

void PageForm::SetTabOrder(const std::vector<native::Control*>& order) {
    std::vector<int> elements;
    for (native::Control* control : order) {
        elements.push_back(elementOf(*control));
    }
    page::SetTabOrder(elements);
}

void PageForm::Show() {
    page::ShowForm();
}

}  // namespace vcl::web
