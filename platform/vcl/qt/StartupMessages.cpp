/*
 * Stands between Qt and the earlier message handler for one object's lifetime. Qt calls a plain
 * function, which finds the object through a file-wide pointer; a fatal message ends the process
 * there, others are passed on.
 */
#include "platform/vcl/qt/StartupMessages.h"

#include <QCoreApplication>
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
StartupMessages* current = nullptr;

}  // namespace

StartupMessages::StartupMessages(bool quiet) {
    if (quiet) {
        silenced_ = std::make_unique<SilencedStderr>();
    }
    // Set before the handler is installed, and cleared only after it is removed, because handle
    // uses it unchecked.
    current = this;
    previous_ = qInstallMessageHandler(handle);
}

StartupMessages::~StartupMessages() {
    qInstallMessageHandler(previous_);
    current = nullptr;
}

void StartupMessages::handle(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (type == QtFatalMsg) {
        const std::string line = toUtf8(QCoreApplication::applicationName()) +
                                 ": cannot open a window: " + NoWindowReason() + "\n";
        if (current->silenced_) {
            current->silenced_->Say(line);
        } else {
            std::fputs(line.c_str(), stderr);
        }
        // Returning from a fatal message would let Qt abort; this exits with code 1 and runs no
        // destructors.
        std::_Exit(EXIT_FAILURE);
    }
    if (current->previous_) {
        current->previous_(type, context, message);
    }
}

}  // namespace vcl::qt
