#include "platform/vcl/qt/SessionBus.h"

#include <cstdlib>
#include <string>

#if defined(__unix__)
#include <sys/stat.h>
#endif

namespace vcl::qt {

void UseOnlyAnExistingSessionBus() {
#if defined(__unix__)
    const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (named && *named) {
        return;
    }
    // A user's bus without an address in the environment sits here (systemd, dbus-broker).
    std::string address = "disabled:";
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat info {};
        if (stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
            address = "unix:path=" + socket;
        }
    }
    // An address of an unknown kind fails at once, without a bus being started.
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
#endif
}

}  // namespace vcl::qt
