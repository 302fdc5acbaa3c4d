"""A private X server for the real-window tests and the start-up measurement."""
import subprocess

from processes import start_announcing


def start_xvfb(screen="1024x768x24"):
    """Starts Xvfb on a display it picks as free; returns the process and the display's
    name. End it with SIGTERM, so that it removes its socket."""
    xvfb, number = start_announcing(["Xvfb", "-displayfd", "{fd}", "-screen", "0", screen,
                                     "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
    return xvfb, ":" + number
