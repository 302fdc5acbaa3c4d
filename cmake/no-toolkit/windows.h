// Found before the system's own by the front and the main window, which name no toolkit:
// the Windows API belongs to platform/vcl/win32 alone.
#error "the front of the window layer names no toolkit: <windows.h> is for platform/vcl/win32"
