#include "MainUnit/MainUnit.h"
#include "platform/vcl/Application.h"
#include "solvers/BuiltInSystems.h"

// Each program is built with exactly one of the two systems.
#if defined(TETROLIN_SYSTEM_A)
#define TETROLIN_SYSTEM solvers::systemA
#elif defined(TETROLIN_SYSTEM_B)
#define TETROLIN_SYSTEM solvers::systemB
#else
#error "build with TETROLIN_SYSTEM_A or TETROLIN_SYSTEM_B"
#endif

int main(int argc, char* argv[]) {
    vcl::TApplication Application(argc, argv);
    Application.CreateForm<TForm1>(TETROLIN_SYSTEM());
    Application.Run();
    return 0;
}
