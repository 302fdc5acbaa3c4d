"""A private desktop for the real-window tests: an X server on a free display, the
accessibility bus and a window manager, all ended by their ids when the test is done.

    with Desktop("C.UTF-8") as desktop:
        program = subprocess.Popen(command(PROGRAM), env=desktop.env)

or desktop = Desktop("C.UTF-8").start() ... desktop.stop().
"""
import os
import subprocess
import sys
import time

from processes import descendants, end, end_pid
from xdisplay import add_characters, start_openbox, start_xvfb


def pinned_environment(locale, **extra):
    """This environment with its locale variables replaced by LC_ALL=locale."""
    env = {k: v for k, v in os.environ.items()
           if not (k.startswith("LC_") or k in ("LANG", "LANGUAGE"))}
    env.pop("QT_QPA_PLATFORM", None)
    env.update(LC_ALL=locale, **extra)
    return env


class Desktop:
    def __init__(self, locale, log=None, characters=""):
        """log: a file for what the window manager and the bus launcher print;
        characters: what xdotool will type, each given a key before anything else runs."""
        self.locale = locale
        self.log = log
        self.characters = characters

    def start(self, attempts=3):
        # A desktop that does not come up is started afresh: a test elsewhere on the machine
        # that ends the bus of "its" display by name can hit ours once the number is reused.
        for _ in range(attempts):
            missing = self._start_once()
            if not missing:
                return self
            self.stop()
            print(f"the desktop did not start ({missing}): trying again", file=sys.stderr)
        raise RuntimeError(f"the desktop did not start {attempts} times")

    def _start_once(self):
        self.xvfb, self.display = start_xvfb()
        if self.characters:
            add_characters(self.display, self.characters)
        self.env = pinned_environment(self.locale, DISPLAY=self.display,
                                      QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        os.environ["DISPLAY"] = self.display  # for pyatspi and python-xlib in this process
        self.log_file = open(self.log, "a") if self.log else None
        out = self.log_file or subprocess.DEVNULL
        quiet = dict(stdout=out, stderr=out)
        self.launcher = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=self.env, **quiet)
        self.wm = None
        # Ready once the accessibility bus has announced itself on the root window; a
        # loaded machine can take seconds for that.
        if not self._wait_for_root_property("AT_SPI_BUS", 10):
            return f"no AT_SPI_BUS on {self.display}"
        self.wm = start_openbox(self.env)
        return None

    def _wait_for_root_property(self, name, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            shown = subprocess.run(["xprop", "-root", name], env=self.env, capture_output=True,
                                   text=True, timeout=seconds).stdout
            if shown.startswith(name + "(") and "not found" not in shown:  # NAME(TYPE) = ...
                return True
            time.sleep(0.05)
        return False

    def stop(self):
        if self.wm:
            end(self.wm)
        # The launcher's bus daemon, and what that bus started, end by their ids too.
        bus = descendants(self.launcher.pid)
        end(self.launcher)
        for pid in reversed(bus):
            end_pid(pid)
        end(self.xvfb)  # SIGTERM: Xvfb removes its socket and lock file
        if self.log_file:
            self.log_file.close()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
        return False
