#pragma once

namespace vcl::qt {

// The window uses no GLib-based library, so Qt's own dispatcher of window-system, timer
// and socket events serves it; Qt's default on Unix, the GLib main loop, costs start-up
// time and memory for nothing. Call before Qt starts.
void UseQtsOwnEventDispatcher();

}  // namespace vcl::qt
