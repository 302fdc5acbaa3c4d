#include <cstdio>

#include "solvers/BuiltInSystems.h"

#if defined(TETROLIN_SYSTEM_A)
#define TETROLIN_SYSTEM solvers::systemA
#elif defined(TETROLIN_SYSTEM_B)
#define TETROLIN_SYSTEM solvers::systemB
#else
#error "build with TETROLIN_SYSTEM_A or TETROLIN_SYSTEM_B"
#endif

int main() {
    for (std::string_view caption : TETROLIN_SYSTEM().captions) {
        std::printf("%.*s\n", static_cast<int>(caption.size()), caption.data());
    }
    return 0;
}
