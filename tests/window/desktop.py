"""A private desktop for the real-window tests: an X server on a free display, the
accessibility bus and a window manager, all ended by their ids when the test is done.

    with Desktop("C.UTF-8") as desktop:
        program = subprocess.Popen([PROGRAM], env=desktop.env)

or desktop = Desktop("C.UTF-8").start() ... desktop.stop().
"""
import os
import subprocess
import time

from processes import descendants, end, end_pid
from xdisplay import start_xvfb


def pinned_environment(locale, **extra):
    """This environment with its locale variables replaced by LC_ALL=locale."""
    env = {k: v for k, v in os.environ.items()
           if not (k.startswith("LC_") or k in ("LANG", "LANGUAGE"))}
    env.pop("QT_QPA_PLATFORM", None)
    env.update(LC_ALL=locale, **extra)
    return env


class Desktop:
    def __init__(self, locale):
        self.locale = locale

    def start(self):
        self.xvfb, self.display = start_xvfb()
        self.env = pinned_environment(self.locale, DISPLAY=self.display,
                                      QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        os.environ["DISPLAY"] = self.display  # for pyatspi and python-xlib in this process
        quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.launcher = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=self.env, **quiet)
        self.wm = subprocess.Popen(["openbox"], env=self.env, **quiet)
        time.sleep(0.5)
        return self

    def stop(self):
        end(self.wm)
        # The launcher's bus daemon, and what that bus started, end by their ids too.
        bus = descendants(self.launcher.pid)
        end(self.launcher)
        for pid in reversed(bus):
            end_pid(pid)
        end(self.xvfb)  # SIGTERM: Xvfb removes its socket and lock file

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
        return False
