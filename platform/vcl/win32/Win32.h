#pragma once

// The Windows API for the back end's own files. <windows.h> defines CreateWindow as a
// macro, which would rename the toolkit's method of that name in these files alone.

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on
#undef CreateWindow
