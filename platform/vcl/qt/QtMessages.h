#pragma once

#include <QtGlobal>
#include <memory>

namespace vcl::qt {

class SilencedStderr;

// Qt's messages, for as long as this lives. Nothing is printed of them unless `logging`;
// the program says in one line of its own what ends it: a window system that cannot
// start or a display that closed under it, however that is first noticed; then it ends
// at once with exit code 1. Until StartupOver, standard error is silenced too, unless `logging`:
// libraries beneath Qt write there on their own while the window system starts
// (libwayland without XDG_RUNTIME_DIR). Only one may live at a time.
class QtMessages {
public:
    explicit QtMessages(bool logging);
    ~QtMessages();
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;

    void StartupOver();

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    void say(const std::string& line) const;

    bool logging_;
    bool starting_ = true;
    std::unique_ptr<SilencedStderr> silenced_;
    QtMessageHandler previous_ = nullptr;
};

}  // namespace vcl::qt
