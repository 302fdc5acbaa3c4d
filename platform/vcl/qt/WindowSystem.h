#pragma once

#include <string>
#include <string_view>

namespace vcl::qt {

// Why Qt could not open a window, for the one line a failed start prints: the window
// systems it tried, in the order Qt tries them (QT_QPA_PLATFORM, XDG_SESSION_TYPE, else
// X11), each with the display it looked for.
std::string NoWindowReason();

// What Qt's `message` says of a display it was connected to, as one line ("the X display
// :1 closed"), or nothing where it says nothing of one.
std::string ClosedDisplay(std::string_view message);

}  // namespace vcl::qt
