#include "platform/vcl/Application.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QLoggingCategory>
#include <QPixmap>
#include <QResource>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Texts.h"
#include "platform/vcl/EventDispatcher.h"
#include "platform/vcl/IconImage.h"
#include "platform/vcl/QtText.h"
#include "platform/vcl/QtTranslations.h"
#include "platform/vcl/SessionBus.h"
#include "platform/vcl/SilencedStderr.h"
#include "platform/vcl/UserLocale.h"
#include "platform/vcl/WindowSystem.h"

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
        const std::string line =
            toUtf8(QCoreApplication::applicationName()) +
            ": cannot open a window: " + NoWindowReason(starting_->arguments_) + "\n";
        if (starting_->silenced_) {
            starting_->silenced_->Say(line);
        } else {
            std::fputs(line.c_str(), stderr);
        }
        std::_Exit(EXIT_FAILURE);
    }
    if (starting_->previousMessageHandler_) {
        starting_->previousMessageHandler_(type, context, message);
    }
}

TApplication::TApplication(int& argc, char** argv)
    : arguments_(argv, argv + argc), dialogs_(std::make_unique<TQtDialogs>()) {
    UseOnlyAnExistingSessionBus();
    UseQtsOwnEventDispatcher();
    // Nothing is logged. Qt's own notes are heard only where QT_LOGGING_RULES asks for them.
    const bool logging = !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES");
    QLoggingCategory::setFilterRules(
        QStringLiteral("*.debug=false\n*.info=false\n*.warning=false\n*.critical=false"));

    starting_ = this;
    previousMessageHandler_ = qInstallMessageHandler(startupMessage);
    // Libraries beneath Qt write to standard error on their own while the window system
    // starts (libwayland without XDG_RUNTIME_DIR); a failed start says why in one line.
    if (!logging) {
        silenced_ = std::make_unique<SilencedStderr>();
    }
    qt_ = std::make_unique<QApplication>(argc, argv);
    silenced_.reset();
    qInstallMessageHandler(previousMessageHandler_);
    starting_ = nullptr;
    translations_ = std::make_unique<TQtTranslations>(QLocale::system());

    ReadFormatSettings();
    programPath_ = toUtf8(QCoreApplication::applicationFilePath());
    QApplication::setApplicationDisplayName(QString());
    const QImage icon = SquareRgbaImage(QResource(QStringLiteral(":/MAINICON")).uncompressedData());
    QApplication::setWindowIcon(icon.isNull()
                                    ? QIcon::fromTheme(QStringLiteral("application-x-executable"))
                                    : QIcon(QPixmap::fromImage(icon)));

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

const std::string& TApplication::Title() const {
    if (!title_) {
        title_ = rtl::ApplicationTitle(programPath_, UserLowerCase);
    }
    return *title_;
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
    dialogs_->ShowError(Title(), rtl::ErrorBoxText(message));
}

void TApplication::ShowMessage(const std::string& text) {
    dialogs_->ShowMessage(Title(), text);
}

}  // namespace vcl
