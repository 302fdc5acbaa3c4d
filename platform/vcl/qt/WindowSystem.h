#pragma once

#include <string>

namespace vcl::qt {

// Why Qt could not open a window, for the one line a failed start prints: the window
// systems it tried, in the order Qt tries them (QT_QPA_PLATFORM, XDG_SESSION_TYPE, else
// X11), each with the display it looked for.
std::string NoWindowReason();

}  // namespace vcl::qt
