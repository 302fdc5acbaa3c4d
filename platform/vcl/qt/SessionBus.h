#pragma once

namespace vcl::qt {

// Where no session bus is named, libdbus would start one of its own for Qt's
// accessibility bridge (dbus-launch --autolaunch), and that bus outlives the program.
// This points Qt at the user's bus where one runs in its usual place and at none
// otherwise, so the program never starts a process. Call before Qt starts. Only Unix
// desktops have such a bus.
void UseOnlyAnExistingSessionBus();

}  // namespace vcl::qt
