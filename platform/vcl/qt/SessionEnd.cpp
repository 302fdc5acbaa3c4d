#include "platform/vcl/qt/SessionEnd.h"

#include <QApplication>
#include <QSocketNotifier>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vcl::qt {

#if defined(Q_OS_UNIX)

namespace {

// Where the signal handler writes: a handler may only make async-signal-safe calls, so the
// event loop does the closing once it reads the byte.
int signalPipe = -1;

// A pipe whose ends close on exec and never block; pipe2, which does it in one call, is
// Linux's and the BSDs', not macOS's.
bool openPipe(int (&ends)[2]) {
    if (pipe(ends) != 0) {
        return false;
    }
    for (const int end : ends) {
        if (fcntl(end, F_SETFD, FD_CLOEXEC) != 0 || fcntl(end, F_SETFL, O_NONBLOCK) != 0) {
            close(ends[0]);
            close(ends[1]);
            return false;
        }
    }
    return true;
}

}  // namespace

SessionEnd::SessionEnd() {
    if (!openPipe(pipe_)) {
        return;
    }
    signalPipe = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SessionEnd::closeWindows);
    struct sigaction action {};
    action.sa_handler = signalled;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &previous_);
}

SessionEnd::~SessionEnd() {
    if (notifier_) {
        sigaction(SIGTERM, &previous_, nullptr);
        signalPipe = -1;
        delete notifier_;
        close(pipe_[0]);
        close(pipe_[1]);
    }
}

void SessionEnd::signalled(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = write(signalPipe, &byte, 1);
}

void SessionEnd::closeWindows() {
    char bytes[16];
    while (read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    // A modal box is closed too, so that its loop ends and the window's close ends the
    // program.
    QApplication::closeAllWindows();
}

#else

SessionEnd::SessionEnd() = default;
SessionEnd::~SessionEnd() = default;

#endif

}  // namespace vcl::qt
