#include "platform/vcl/Application.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Texts.h"
#include "platform/vcl/QtText.h"
#include "platform/vcl/UserLocale.h"

namespace vcl {

namespace {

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

TApplication* TApplication::starting_ = nullptr;

void TApplication::startupMessage(QtMsgType type, const QMessageLogContext& context,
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
    if (starting_ && starting_->previousMessageHandler_) {
        starting_->previousMessageHandler_(type, context, message);
    }
}

TApplication::TApplication(int& argc, char** argv) : dialogs_(std::make_unique<TQtDialogs>()) {
    starting_ = this;
    previousMessageHandler_ = qInstallMessageHandler(startupMessage);
    qt_ = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousMessageHandler_);
    starting_ = nullptr;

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

void TApplication::ReadFormatSettings() {
    formatSettings_ = UserFormatSettings();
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
