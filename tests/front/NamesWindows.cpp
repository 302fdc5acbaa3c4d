// A front file that names the Windows API: it must not compile.
#include <windows.h>
