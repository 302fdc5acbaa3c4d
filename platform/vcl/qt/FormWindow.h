#pragma once

#include <QWidget>

#include "platform/vcl/FormDefinition.h"
#include "platform/vcl/Native.h"

namespace vcl::qt {

// The top-level window of a form. It puts the outer frame where the definition says once
// the window manager has told how wide its frame is, moved just enough to stay in the
// screen's available area. Screen readers announce it as a frame named by its caption.
class FormWindow : public QWidget {
public:
    explicit FormWindow(QRect outer);

protected:
    bool event(QEvent* event) override;

private:
    void placeFrame();
    QRect onScreen() const;

    QRect outer_;
    bool placed_ = false;
};

// A form's window as the window layer sees it.
class QtWindow : public native::Window {
public:
    QtWindow(const FormDefinition& definition, TRect outer, const native::FormFont& font);
    std::string Caption() const override;
    std::unique_ptr<native::Label> AddLabel(const std::string& name, TRect bounds,
                                            const std::string& caption) override;
    std::unique_ptr<native::Button> AddButton(const std::string& name, TRect bounds,
                                              const std::string& caption) override;
    std::unique_ptr<native::Edit> AddEdit(const std::string& name, TRect bounds,
                                          const std::string& text) override;
    void SetTabOrder(const std::vector<native::Control*>& order) override;
    void Show() override;

    FormWindow* widget() { return &window_; }
    // The window of a form made by this toolkit.
    static QWidget* Of(native::Window& window) { return static_cast<QtWindow&>(window).widget(); }

private:
    // Names and places a control made on the window.
    template <class Control>
    std::unique_ptr<Control> place(std::unique_ptr<Control> control, const std::string& name,
                                   TRect bounds);

    FormWindow window_;
};

}  // namespace vcl::qt
