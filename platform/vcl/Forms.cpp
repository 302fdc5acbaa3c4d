#include "platform/vcl/Forms.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/vcl/Accessibility.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/QtText.h"
#include "platform/vcl/ScreenArea.h"

namespace vcl {

namespace {

// Narrower than this, a font is hard to read.
constexpr int kNarrowest = 70;

[[noreturn]] void fail(const FormDefinition& definition, const std::string& what) {
    throw std::logic_error("form " + definition.name + ": " + what);
}

std::string className(ControlClass type) {
    switch (type) {
        case ControlClass::Label:
            return "a label";
        case ControlClass::Button:
            return "a button";
        case ControlClass::Edit:
            return "an edit field";
    }
    return "an unknown control";
}

// The published field of control `c`, which must be of the control's own class.
template <class Control>
Control*& fieldOf(const FormDefinition& definition, const ControlDefinition& c,
                  const Published::Field& field) {
    Control** const* slot = std::get_if<Control**>(&field);
    if (!slot) {
        fail(definition, c.name + " is " + className(c.type) + ", but its field is not");
    }
    return **slot;
}

// Qt's line edit lays out its text in the application's font before it takes the font it
// inherits. While the controls are made that font is the form's, so that no face is
// found and loaded only to be dropped. QGuiApplication's setter leaves the desktop's
// fonts for classes of widgets (menus, message boxes) as they are.
class ApplicationFontWhileMaking {
public:
    explicit ApplicationFontWhileMaking(const QFont& font) : saved_(QGuiApplication::font()) {
        QGuiApplication::setFont(font);
    }
    ~ApplicationFontWhileMaking() { QGuiApplication::setFont(saved_); }
    ApplicationFontWhileMaking(const ApplicationFontWhileMaking&) = delete;
    ApplicationFontWhileMaking& operator=(const ApplicationFontWhileMaking&) = delete;

private:
    QFont saved_;
};

}  // namespace

// The top-level window of a form. It puts the outer frame where the definition says
// once the window manager has told how wide its frame is, moved just enough to stay in
// the screen's available area. Screen readers announce it as a frame named by its
// caption.
class FormWindow : public QWidget {
public:
    explicit FormWindow(QRect outer) : outer_(outer) {
        SetAccessibleRole(this, QAccessible::Window);
        resize(outer.size());
        move(onScreen().topLeft());
    }

protected:
    bool event(QEvent* event) override {
        const bool result = QWidget::event(event);
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowActivate:
                placeFrame();
                break;
            default:
                break;
        }
        return result;
    }

private:
    void placeFrame() {
        if (placed_ || !windowHandle()) {
            return;
        }
        const QMargins frame = windowHandle()->frameMargins();
        if (frame.isNull()) {
            return;
        }
        placed_ = true;
        resize(outer_.width() - frame.left() - frame.right(),
               outer_.height() - frame.top() - frame.bottom());
        move(onScreen().topLeft());
    }

    QRect onScreen() const {
        const QScreen* at = screen() ? screen() : QGuiApplication::primaryScreen();
        return at ? FitInside(outer_, at->availableGeometry()) : outer_;
    }

    QRect outer_;
    bool placed_ = false;
};

TForm::TForm(TApplication& application) : application_(application) {}

TForm::~TForm() = default;

QWidget* TForm::widget() const {
    return window_.get();
}

std::string TForm::Caption() const {
    return toUtf8(window_->windowTitle());
}

void TForm::Show() {
    window_->show();
}

void TForm::DoCreate() {
    if (onCreate_) {
        application_.Dispatch([this] { onCreate_(this); });
    }
}

void TForm::Load(const FormDefinition& definition, const Published& published) {
    auto method = [&](const std::string& name) -> TNotifyEvent {
        for (const auto& [methodName, handler] : published.methods) {
            if (methodName == name) {
                return handler;
            }
        }
        fail(definition, "no handler " + name);
    };

    // The font as designed; where the family is missing, the substitute set at start-up.
    QFont font(fromUtf8(definition.fontName));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::abs(definition.fontHeight));
    const int measured = QFontMetrics(font).height();
    scale_ = measured == definition.textHeight
                 ? 1.0
                 : static_cast<double>(measured) / definition.textHeight;
    auto scaled = [this](int v) { return static_cast<int>(std::lround(v * scale_)); };

    // A substitute is often wider than the font the window was designed with: it is
    // narrowed until every label's text fits the width designed for it, so that no
    // text runs past its place or out of the window. Widths grow in proportion to the
    // stretch, counted from the normal width whatever face was found.
    const QFontMetrics asFound(font);
    bool fits = true;
    for (const ControlDefinition& c : definition.controls) {
        if (c.type == ControlClass::Label && !c.text.empty()) {
            fits = fits && asFound.horizontalAdvance(fromUtf8(c.text)) <= scaled(c.width);
        }
    }
    if (!fits) {
        // Only then is the face measured at its normal width: each width is a face of its
        // own to find and load.
        QFont normal = font;
        normal.setStretch(QFont::Unstretched);
        const QFontMetrics atNormalWidth(normal);
        double narrowest = 1.0;
        for (const ControlDefinition& c : definition.controls) {
            if (c.type == ControlClass::Label && !c.text.empty()) {
                narrowest =
                    std::min(narrowest, static_cast<double>(scaled(c.width)) /
                                            atNormalWidth.horizontalAdvance(fromUtf8(c.text)));
            }
        }
        font.setStretch(std::max(static_cast<int>(100 * narrowest), kNarrowest));
    }

    window_ = std::make_unique<FormWindow>(QRect(
        definition.left, definition.top, scaled(definition.width), scaled(definition.height)));
    window_->setObjectName(fromUtf8(definition.name));
    window_->setWindowTitle(fromUtf8(definition.caption));
    window_->setFont(font);

    const ApplicationFontWhileMaking makingFont(font);
    std::vector<std::pair<int, QWidget*>> tabOrder;
    std::map<std::string, std::pair<ControlClass, TControl*>> byName;
    for (const ControlDefinition& c : definition.controls) {
        const Published::Field* field = nullptr;
        for (const auto& [fieldName, f] : published.fields) {
            if (fieldName == c.name) {
                field = &f;
            }
        }
        if (!field) {
            fail(definition, "no field " + c.name);
        }
        if (byName.contains(c.name)) {
            fail(definition, "two controls named " + c.name);
        }
        if (c.type != ControlClass::Button && !c.onClick.empty()) {
            fail(definition, c.name + " is " + className(c.type) + ", which has no OnClick");
        }
        if (c.type != ControlClass::Label && !c.focusControl.empty()) {
            fail(definition, c.name + " is " + className(c.type) + ", which has no FocusControl");
        }
        if (c.type == ControlClass::Label && c.tabOrder >= 0) {
            fail(definition, c.name + " is a label, which takes no focus");
        }

        std::unique_ptr<TControl> control;
        switch (c.type) {
            case ControlClass::Label: {
                auto label = std::make_unique<TLabel>(window_.get());
                fieldOf<TLabel>(definition, c, *field) = label.get();
                control = std::move(label);
                break;
            }
            case ControlClass::Button: {
                auto button = std::make_unique<TButton>(window_.get());
                button->setCaption(c.text);
                if (!c.onClick.empty()) {
                    button->setOnClick(application_, method(c.onClick));
                }
                fieldOf<TButton>(definition, c, *field) = button.get();
                control = std::move(button);
                break;
            }
            case ControlClass::Edit: {
                auto edit = std::make_unique<TEdit>(window_.get());
                edit->setText(c.text);
                fieldOf<TEdit>(definition, c, *field) = edit.get();
                control = std::move(edit);
                break;
            }
        }
        QWidget* w = control->widget();
        w->setObjectName(fromUtf8(c.name));
        w->setGeometry(scaled(c.left), scaled(c.top), scaled(c.width), scaled(c.height));
        if (c.type == ControlClass::Label) {
            // After the geometry: a label then sizes itself to its text.
            static_cast<TLabel*>(control.get())->setCaption(c.text);
        }
        if (c.tabOrder >= 0) {
            tabOrder.emplace_back(c.tabOrder, w);
        }
        byName[c.name] = {c.type, control.get()};
        controls_.push_back(std::move(control));
    }

    // Labels name the controls they are the prompt of, for screen readers.
    for (const ControlDefinition& c : definition.controls) {
        if (c.focusControl.empty()) {
            continue;
        }
        const auto target = byName.find(c.focusControl);
        if (target == byName.end()) {
            fail(definition, "no control " + c.focusControl + ", the FocusControl of " + c.name);
        }
        if (target->second.first == ControlClass::Label) {
            fail(definition, c.name + " names the label " + c.focusControl +
                                 " as its FocusControl, but a label takes no focus");
        }
        // Only labels get this far with a FocusControl.
        static_cast<TLabel*>(byName.at(c.name).second)->setFocusControl(target->second.second);
    }

    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    }
    if (!tabOrder.empty()) {
        tabOrder.front().second->setFocus(Qt::OtherFocusReason);
    }

    if (!definition.onCreate.empty()) {
        onCreate_ = method(definition.onCreate);
    }
}

}  // namespace vcl
