#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QLocale>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Texts.h"
#include "platform/vcl/QtText.h"

namespace vcl {

namespace {

// Narrower than this, a font is hard to read.
constexpr int kNarrowest = 70;

// The user's locale as the C library would choose it for numbers. Read anew each time,
// where QLocale::system() keeps what it found at start-up.
QLocale userLocale() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty()) {
            return QLocale(name);
        }
    }
    // None set: the system's settings, which are the C locale on Linux and the user's
    // regional settings on Windows and macOS.
    return QLocale::system();
}

// Until the application object stands, Qt's complaints about a missing display are
// replaced by one line of our own.
QtMessageHandler previousHandler = nullptr;

void startupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr, "%s: cannot open a window: no display%s%s\n",
                     qUtf8Printable(QCoreApplication::applicationName()),
                     display.isEmpty() ? " (DISPLAY is not set)" : " at ",
                     display.isEmpty() ? "" : display.constData());
        std::_Exit(EXIT_FAILURE);
    }
    if (QByteArray(context.category ? context.category : "").startsWith("qt.qpa")) {
        return;
    }
    if (previousHandler) {
        previousHandler(type, context, message);
    }
}

// Re-reads the number-format settings when Qt reports a change of the locale.
class LocaleWatcher : public QObject {
public:
    explicit LocaleWatcher(TApplication& application) : application_(application) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::LocaleChange) {
            application_.ReadFormatSettings();
        }
        return false;
    }

private:
    TApplication& application_;
};

}  // namespace

// The top-level window of a form. It puts the outer frame where the definition says
// once the window manager has told how wide its frame is.
class FormWindow : public QWidget {
public:
    explicit FormWindow(QRect outer) : outer_(outer) {
        resize(outer.size());
        move(outer.topLeft());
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
        move(outer_.topLeft());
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
        throw std::logic_error("form " + definition.name + " has no handler " + name);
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
    QFont normal = font;
    normal.setStretch(QFont::Unstretched);
    const QFontMetrics asFound(font);
    const QFontMetrics atNormalWidth(normal);
    bool fits = true;
    double narrowest = 1.0;
    for (const ControlDefinition& c : definition.controls) {
        if (c.type == ControlClass::Label && !c.text.empty()) {
            const QString text = fromUtf8(c.text);
            fits = fits && asFound.horizontalAdvance(text) <= scaled(c.width);
            narrowest = std::min(narrowest, static_cast<double>(scaled(c.width)) /
                                                atNormalWidth.horizontalAdvance(text));
        }
    }
    if (!fits) {
        font.setStretch(std::max(static_cast<int>(100 * narrowest), kNarrowest));
    }

    window_ = std::make_unique<FormWindow>(QRect(
        definition.left, definition.top, scaled(definition.width), scaled(definition.height)));
    window_->setObjectName(fromUtf8(definition.name));
    window_->setWindowTitle(fromUtf8(definition.caption));
    window_->setFont(font);

    std::vector<std::pair<int, QWidget*>> tabOrder;
    std::map<std::string, TControl*> byName;
    for (const ControlDefinition& c : definition.controls) {
        const Published::Field* field = nullptr;
        for (const auto& [fieldName, f] : published.fields) {
            if (fieldName == c.name) {
                field = &f;
            }
        }
        if (!field) {
            throw std::logic_error("form " + definition.name + " has no field " + c.name);
        }

        std::unique_ptr<TControl> control;
        switch (c.type) {
            case ControlClass::Label: {
                auto label = std::make_unique<TLabel>(window_.get());
                *std::get<TLabel**>(*field) = label.get();
                control = std::move(label);
                break;
            }
            case ControlClass::Button: {
                auto button = std::make_unique<TButton>(window_.get());
                button->setCaption(c.text);
                if (!c.onClick.empty()) {
                    button->setOnClick(application_, method(c.onClick));
                }
                *std::get<TButton**>(*field) = button.get();
                control = std::move(button);
                break;
            }
            case ControlClass::Edit: {
                auto edit = std::make_unique<TEdit>(window_.get());
                edit->setText(c.text);
                *std::get<TEdit**>(*field) = edit.get();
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
        byName[c.name] = control.get();
        controls_.push_back(std::move(control));
    }

    // Labels name the controls they are the prompt of, for screen readers.
    for (const ControlDefinition& c : definition.controls) {
        if (c.focusControl.empty()) {
            continue;
        }
        const auto target = byName.find(c.focusControl);
        if (target == byName.end()) {
            throw std::logic_error("form " + definition.name + " has no control " + c.focusControl);
        }
        static_cast<TLabel*>(byName.at(c.name))->setFocusControl(target->second);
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

std::string UserLowerCase(std::string_view text) {
    return toUtf8(userLocale().toLower(fromUtf8(text)));
}

TApplication::TApplication(int& argc, char** argv) : dialogs_(std::make_unique<TQtDialogs>()) {
    previousHandler = qInstallMessageHandler(startupMessageHandler);
    qt_ = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);

    ReadFormatSettings();
    title_ = rtl::ApplicationTitle(toUtf8(QCoreApplication::applicationFilePath()), UserLowerCase);
    QApplication::setApplicationDisplayName(QString());
    QIcon icon(QStringLiteral(":/MAINICON"));
    QApplication::setWindowIcon(
        icon.isNull() ? QIcon::fromTheme(QStringLiteral("application-x-executable")) : icon);

    // Where the Windows bitmap font is missing, a narrow sans-serif of the same text
    // height keeps the designed layout and its texts inside their places; without one,
    // fontconfig's closest match stands in.
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu Sans Condensed")});

    localeWatcher_ = std::make_unique<LocaleWatcher>(*this);
    qt_->installEventFilter(localeWatcher_.get());
    // Closing the main window ends the program; other windows do not keep it alive.
    QApplication::setQuitOnLastWindowClosed(true);
}

TApplication::~TApplication() {
    DestroyForms();
    qt_->removeEventFilter(localeWatcher_.get());
}

std::string SeparatorOrFallback(const QString& separator, const std::string& fallback) {
    return separator.toUcs4().size() == 1 ? toUtf8(separator) : fallback;
}

void TApplication::ReadFormatSettings() {
    const QLocale locale = userLocale();
    formatSettings_.decimalSeparator = SeparatorOrFallback(locale.decimalPoint(), ".");
    formatSettings_.thousandSeparator = SeparatorOrFallback(locale.groupSeparator(), ",");
}

void TApplication::setDialogs(std::unique_ptr<TDialogs> dialogs) {
    dialogs_ = dialogs ? std::move(dialogs) : std::make_unique<TQtDialogs>();
}

void TApplication::DestroyForms() {
    while (!forms_.empty()) {
        forms_.pop_back();
    }
}

void TApplication::Run() {
    if (TForm* main = MainForm()) {
        main->Show();
        QApplication::exec();
    }
}

void TApplication::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void TApplication::HandleException(const std::exception_ptr& error) {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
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
    dialogs_->ShowError(title_, rtl::ErrorBoxText(message));
}

void TApplication::ShowMessage(const std::string& text) {
    dialogs_->ShowMessage(title_, text);
}

}  // namespace vcl
