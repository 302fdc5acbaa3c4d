#include "platform/vcl/qt/QtToolkit.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QResource>
#include <QWidget>

#include "platform/vcl/qt/Accessibility.h"
#include "platform/vcl/qt/EventDispatcher.h"
#include "platform/vcl/qt/FormFont.h"
#include "platform/vcl/qt/FormWindow.h"
#include "platform/vcl/qt/IconImage.h"
#include "platform/vcl/qt/KeyRepeats.h"
#include "platform/vcl/qt/LocaleWatcher.h"
#include "platform/vcl/qt/QtDialogs.h"
#include "platform/vcl/qt/QtMessages.h"
#include "platform/vcl/qt/QtText.h"
#include "platform/vcl/qt/QtTranslations.h"
#include "platform/vcl/qt/SessionBus.h"
#include "platform/vcl/qt/SessionEnd.h"
#include "platform/vcl/qt/StandardStreams.h"
#include "platform/vcl/qt/UserLocale.h"

namespace vcl {

std::unique_ptr<native::Toolkit> native::StartToolkit(const char* programName) {
    return std::make_unique<qt::QtToolkit>(programName);
}

namespace qt {

QtToolkit::QtToolkit(const char* programName) : programName_(programName) {
    OpenClosedStandardStreams();
    SurviveClosedPipes();
    argv_[0] = programName_.data();
    UseOnlyAnExistingSessionBus();
    UseQtsOwnEventDispatcher();
    // Nothing is logged. Qt's own notes are heard only where QT_LOGGING_RULES asks for them.
    messages_ = std::make_unique<QtMessages>(!qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"));
    qt_ = std::make_unique<QApplication>(argc_, argv_);
    messages_->StartupOver();
    translations_ = std::make_unique<QtTranslations>(QLocale::system());
    roles_ = std::make_unique<AccessibleRoles>();
    keyRepeats_ = std::make_unique<KeyRepeats>();

    programPath_ = toUtf8(QCoreApplication::applicationFilePath());
    QApplication::setApplicationDisplayName(QString());
    const QImage icon = SquareRgbaImage(QResource(QStringLiteral(":/MAINICON")).uncompressedData());
    QApplication::setWindowIcon(icon.isNull()
                                    ? QIcon::fromTheme(QStringLiteral("application-x-executable"))
                                    : QIcon(QPixmap::fromImage(icon)));
    sessionEnd_ = std::make_unique<SessionEnd>();
    // Closing the main window ends the program; other windows do not keep it alive.
    QApplication::setQuitOnLastWindowClosed(true);
}

// Defined here, where the types the header only declares are complete. Members go in reverse
// order: the helpers before the application object, the message handler after it.
QtToolkit::~QtToolkit() = default;

std::string QtToolkit::LowerCase(std::string_view text) const {
    return UserLowerCase(text);
}

rtl::TFormatSettings QtToolkit::ReadFormatSettings() const {
    return UserFormatSettings();
}

void QtToolkit::SetOnSettingsChange(std::function<void()> changed) {
    // The old watcher goes before a new one is made, so two never report the same change; an empty
    // function just stops the watching.
    localeWatcher_.reset();
    if (changed) {
        localeWatcher_ = std::make_unique<LocaleWatcher>(std::move(changed));
    }
}

std::unique_ptr<TDialogs> QtToolkit::CreateDialogs() {
    return std::make_unique<QtDialogs>();
}

bool QtToolkit::HasFontFamily(const std::string& family, int height,
                              const std::string& texts) const {
    return HasFamily(family, height, texts);
}

std::unique_ptr<native::FontMetrics> QtToolkit::MeasureFont(const std::string& family, int height) {
    return std::make_unique<QtFontMetrics>(family, height);
}

std::unique_ptr<native::Window> QtToolkit::CreateWindow(const FormDefinition& definition,
                                                        TRect outer, const native::FormFont& font) {
    return std::make_unique<QtWindow>(definition, outer, font);
}

void QtToolkit::ReleaseMouseCapture() {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
}

// A desktop names the running program by its window: the title is not shown apart.
void QtToolkit::Run(native::Window& main, const std::function<const std::string&()>&) {
    main.Show();
    QApplication::exec();
}

}  // namespace qt
}  // namespace vcl
