#include "platform/vcl/qt/QtMessages.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/vcl/qt/QtText.h"
#include "platform/vcl/qt/SilencedStderr.h"
#include "platform/vcl/qt/WindowSystem.h"

namespace vcl::qt {

namespace {

// A message handler carries no context of its own: this is the one that lives, while it
// does.
QtMessages* current = nullptr;

}  // namespace

QtMessages::QtMessages(bool logging) : logging_(logging) {
    // Warnings reach the handler, which keeps them to itself: a display that closes is
    // told by one of them. Qt's own notes are heard where QT_LOGGING_RULES asks for them.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    if (!logging_) {
        silenced_ = std::make_unique<SilencedStderr>();
    }
    current = this;
    previous_ = qInstallMessageHandler(handle);
}

QtMessages::~QtMessages() {
    qInstallMessageHandler(previous_);
    current = nullptr;
}

void QtMessages::StartupOver() {
    starting_ = false;
    silenced_.reset();
}

void QtMessages::say(const std::string& line) const {
    const std::string said = toUtf8(QCoreApplication::applicationName()) + ": " + line + "\n";
    if (silenced_) {
        silenced_->Say(said);
    } else {
        std::fputs(said.c_str(), stderr);
        std::fflush(stderr);
    }
}

void QtMessages::handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && current->starting_) {
        current->say("cannot open a window: " + NoWindowReason());
        std::_Exit(EXIT_FAILURE);
    }
    const std::string closed = ClosedDisplay(toUtf8(message));
    if (!closed.empty()) {
        current->say(closed);
    }
    if (current->logging_ && current->previous_) {
        current->previous_(type, context, message);
    }
    // Qt would go on to end the program itself, through libX11's handler of a broken
    // connection, which prints lines of its own, or through exit(), whose clean-up
    // still talks to the display: the program ends here, with its one line said.
    if (!closed.empty()) {
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace vcl::qt
