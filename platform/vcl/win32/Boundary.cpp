#include "platform/vcl/win32/Boundary.h"

#include <cstdio>
#include <cstdlib>

namespace vcl::win32 {

void Fail(const char* what, const char* detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail);
    std::fflush(stderr);
    // No destructors: the windows they would tear down are in the middle of a message.
    std::_Exit(EXIT_FAILURE);
}

}  // namespace vcl::win32
