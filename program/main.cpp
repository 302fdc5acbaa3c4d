#include "MainUnit/MainUnit.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Native.h"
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
    // The toolkit starts quietly and reads no command line but the program's name. Where no
    // window can be opened it says why in one line on standard error and ends the process
    // with exit code 1.
    vcl::TApplication Application(vcl::native::StartToolkit(argc > 0 ? argv[0] : ""));
    Application.CreateForm<TForm1>(TETROLIN_SYSTEM());
    Application.Run();
    return 0;
}
