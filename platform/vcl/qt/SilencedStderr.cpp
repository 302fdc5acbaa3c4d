/*
 * Points descriptor 2 at /dev/null and keeps a duplicate of the real one, which Say writes to and
 * the destructor puts back.
 */
#include "platform/vcl/qt/SilencedStderr.h"

#include <cstdio>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vcl::qt {

SilencedStderr::SilencedStderr() {
#if defined(__unix__)
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) {
        return;
    }
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0) {
        // Redirected only once the duplicate exists; otherwise the real standard error could not
        // be restored.
        dup2(null, STDERR_FILENO);
    }
    close(null);
#endif
}

SilencedStderr::~SilencedStderr() {
#if defined(__unix__)
    if (saved_ >= 0) {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
#endif
}

void SilencedStderr::Say(std::string_view text) const {
#if defined(__unix__)
    // Written straight to the duplicate, since stdio's stderr still goes through descriptor 2.
    if (saved_ >= 0) {
        [[maybe_unused]] const auto written = write(saved_, text.data(), text.size());
        return;
    }
#endif
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace vcl::qt
