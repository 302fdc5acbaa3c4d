#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace vcl::qt {

// A desktop session that ends sends SIGTERM: while this lives, the program then closes its
// windows as their close boxes do, an open dialog too, and ends with exit code 0. Only
// Unix sends it; elsewhere this does nothing. Only one may live at a time.
class SessionEnd : public QObject {
public:
    SessionEnd();
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
#if defined(Q_OS_UNIX)
    static void signalled(int);
    void closeWindows();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction previous_ {};
#endif
};

}  // namespace vcl::qt
