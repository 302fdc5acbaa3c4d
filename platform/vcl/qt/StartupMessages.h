#pragma once

#include <QtGlobal>
#include <memory>

namespace vcl::qt {

class SilencedStderr;

// Qt's messages while the toolkit starts: a window system that cannot start becomes one
// line of our own and ends the process with exit code 1, the rest goes to the handler
// installed before. Libraries beneath Qt write to standard error on their own while the
// window system starts (libwayland without XDG_RUNTIME_DIR): unless `quiet` is false,
// that is silenced meanwhile. Only one may live at a time.
class StartupMessages {
public:
    explicit StartupMessages(bool quiet);
    ~StartupMessages();
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    std::unique_ptr<SilencedStderr> silenced_;
    QtMessageHandler previous_ = nullptr;
};

}  // namespace vcl::qt
