#pragma once

#include <string>
#include <vector>

namespace vcl {

// Why Qt could not open a window, for the one line a failed start prints: the window
// systems it tried, in the order Qt tries them (the -platform argument, QT_QPA_PLATFORM,
// XDG_SESSION_TYPE, else X11), each with the display it looked for.
std::string NoWindowReason(const std::vector<std::string>& arguments);

}  // namespace vcl
