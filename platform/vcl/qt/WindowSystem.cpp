/*
 * Turns environment variables and Qt's message texts into short reasons for the user.
 * NoWindowReason works out which platforms were to be tried and explains each from the display
 * variables as they stand at the call; ClosedDisplay matches the opening words of a message.
 * Nothing here contacts a display.
 */
#include "platform/vcl/qt/WindowSystem.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace vcl::qt {

namespace {

// Unset and empty variables look the same to the callers.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The platforms Qt tries, as it chooses them: a list separated by ";", each name
// possibly followed by ":options".
std::vector<std::string> platformsTried() {
    std::string list = "xcb";
    const std::string session = variable("XDG_SESSION_TYPE");
    if (session == "wayland") {
        list = "wayland";
    }
    if (const std::string named = variable("QT_QPA_PLATFORM"); !named.empty()) {
        list = named;
    }
    std::vector<std::string> names;
    std::string_view rest = list;
    while (!rest.empty()) {
        const std::string_view item = rest.substr(0, rest.find(';'));
        // Drops the item and its ";", or just the item when it is the last. From "xcb:a;;wayland"
        // the items are "xcb:a", an empty one and "wayland", which give the names "xcb" and
        // "wayland".
        rest.remove_prefix(std::min(rest.size(), item.size() + 1));
        const std::string_view name = item.substr(0, item.find(':'));
        if (!name.empty()) {
            names.emplace_back(name);
        }
    }
    return names;
}

std::string whyNot(const std::string& platform) {
    if (platform == "xcb") {
        const std::string display = variable("DISPLAY");
        return display.empty() ? "no X display (DISPLAY is not set)" : "no X display at " + display;
    }
    // Also takes in variants such as "wayland-egl".
    if (platform.starts_with("wayland")) {
        const std::string display = variable("WAYLAND_DISPLAY");
        std::string reason = "no Wayland display at " + (display.empty() ? "wayland-0" : display);
        // An absolute path in WAYLAND_DISPLAY is used as it stands; only a plain name is looked up
        // in XDG_RUNTIME_DIR, so only then is its absence worth telling.
        if (!display.starts_with("/") && variable("XDG_RUNTIME_DIR").empty()) {
            reason += " (XDG_RUNTIME_DIR is not set)";
        }
        return reason;
    }
    return "the platform \"" + platform + "\" did not start";
}

}  // namespace

std::string ClosedDisplay(std::string_view message) {
    // As Qt's X11 and Wayland plugins word it before they end the program.
    if (message.starts_with("The X11 connection broke")) {
        return "the X display " + variable("DISPLAY") + " closed";
    }
    if (message.starts_with("The Wayland connection broke") ||
        message.starts_with("The Wayland connection experienced a fatal error")) {
        const std::string display = variable("WAYLAND_DISPLAY");
        return "the Wayland display " + (display.empty() ? "wayland-0" : display) + " closed";
    }
    // An empty result tells the caller that the message is about something else.
    return {};
}

std::string NoWindowReason() {
    std::string reason;
    // With QT_QPA_PLATFORM at "wayland;xcb" and the display variables unset but XDG_RUNTIME_DIR
    // set, this gives "no Wayland display at wayland-0, no X display (DISPLAY is not set)".
    for (const std::string& platform : platformsTried()) {
        reason += (reason.empty() ? "" : ", ") + whyNot(platform);
    }
    // A list of separators alone, such as ";", yields no names and so no reason.
    return reason.empty() ? "no window system" : reason;
}

}  // namespace vcl::qt
