#!/usr/bin/python3
"""One Tetrolin program on a desktop where little is set up, in a real X window (Xvfb and
openbox), as a new user meets it:

- started where no session bus runs and XDG_RUNTIME_DIR is not set, it prints nothing,
  starts no bus of its own and leaves no process behind when it is closed; Qt leaves
  only its runtime folder, TMPDIR/runtime-USER, empty and private;
- under a malformed locale it prints only Fontconfig's one line, and with a runtime
  folder given it makes none of its own;
- at QT_SCALE_FACTOR=2 on a 1280x1024 screen its frame stays on the screen.

    python3 desktop_test.py PROGRAM SCREENSHOT_PREFIX
"""
import ctypes
import os
import pwd
import stat
import subprocess
import sys
import tempfile

from checks import check, finish, steady, wait_for
from processes import command, end, end_pid, exit_code
from xdisplay import frame, start_openbox, start_xvfb

PROGRAM, SCREENSHOTS = sys.argv[1], sys.argv[2]
PR_SET_CHILD_SUBREAPER = 36


def children():
    """The processes, not yet ended, whose parent is this test: the ones it started and,
    as it is their subreaper, whatever they left behind."""
    found = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                    args = cmdline.read().replace(b"\0", b" ").decode(errors="replace")
            except OSError:
                continue
            if int(fields[1]) == os.getpid() and fields[0] != "Z":
                found[int(entry)] = args.strip()
    return found


def reap():
    try:
        while os.waitpid(-1, os.WNOHANG)[0] > 0:
            pass
    except ChildProcessError:
        pass


class Desktop:
    """A private X server of the given size with openbox on it."""

    def __init__(self, screen):
        self.xvfb, self.display = start_xvfb(screen)
        self.env = {"PATH": os.environ["PATH"], "HOME": os.environ.get("HOME", "/"),
                    "DISPLAY": self.display, "LANG": "C.UTF-8"}
        self.wm = start_openbox(self.env)

    def run(self, *args):
        return subprocess.run(args, capture_output=True, text=True, env=self.env,
                              timeout=30).stdout

    def window(self):
        found = wait_for(lambda: self.run("xdotool", "search", "--onlyvisible", "--name",
                                          "^Form1$").split())
        if not found:
            return None
        wait_for(lambda: "_NET_FRAME_EXTENTS(CARDINAL)" in self.run("xprop", "-id", found[0],
                                                                   "_NET_FRAME_EXTENTS"))
        # Qt moves the window as it learns the frame: it is used once it stands still.
        steady(lambda: self.outer(found[0]))
        return found[0]

    def outer(self, window):
        """The outer frame of a window: left, top, width, height in screen pixels."""
        return frame(window, self.env)

    def close(self, window, program):
        self.run("wmctrl", "-i", "-c", window)
        return exit_code(program)

    def stop(self):
        end(self.wm)
        end(self.xvfb)


def run_and_close(desktop, env, stderr, screenshot):
    """Starts the program, closes its window; returns the exit code, None when it did not
    end or showed no window, with a failed check said."""
    program = subprocess.Popen(command(PROGRAM), env=env, stdout=subprocess.DEVNULL, stderr=stderr)
    try:
        window = desktop.window()
        check(window is not None, "the window appears")
        if not window:
            return None
        desktop.run("import", "-window", "root", SCREENSHOTS + screenshot)
        return desktop.close(window, program)
    finally:
        end(program)


def folder_entries(path):
    return sorted(os.listdir(path))


def quiet_start_without_a_bus():
    """No session bus, no XDG_RUNTIME_DIR: nothing on standard error, no dbus-launch, and
    nothing of the program's left running after it has ended. Qt makes its runtime folder
    in TMPDIR, named after the user, mode 0700, and leaves it there, empty."""
    desktop = Desktop("1024x768x24")
    started = set(children())
    with tempfile.TemporaryDirectory() as bin_dir, tempfile.TemporaryFile() as stderr, \
            tempfile.TemporaryDirectory() as tmp:
        # Where the real dbus-launch is missing, libdbus looks for one on PATH: this one
        # only notes that it was asked.
        asked = os.path.join(bin_dir, "asked")
        launcher = os.path.join(bin_dir, "dbus-launch")
        with open(launcher, "w") as script:
            script.write(f"#!/bin/sh\necho \"$*\" >> {asked}\nexit 1\n")
        os.chmod(launcher, 0o755)
        env = dict(desktop.env, PATH=bin_dir + ":" + desktop.env["PATH"], TMPDIR=tmp)
        try:
            code = run_and_close(desktop, env, stderr, "-nobus.png")
            check(code == 0, f"without a bus, closing it ends the program with exit code 0: "
                  f"{code}")
            stderr.seek(0)
            said = stderr.read().decode(errors="replace")
            check(said == "", f"nothing on standard error: {said!r}")
            check(not os.path.exists(asked), "no dbus-launch was asked for a bus")
            runtime = "runtime-" + pwd.getpwuid(os.geteuid()).pw_name
            check(folder_entries(tmp) == [runtime], f"TMPDIR holds {runtime} alone: "
                  f"{folder_entries(tmp)}")
            if os.path.isdir(os.path.join(tmp, runtime)):
                mode = stat.S_IMODE(os.stat(os.path.join(tmp, runtime)).st_mode)
                inside = folder_entries(os.path.join(tmp, runtime))
                check(mode == 0o700 and not inside,
                      f"{runtime} is left empty, mode 0700: {oct(mode)}, {inside}")
            def left():
                reap()
                return {pid: args for pid, args in children().items() if pid not in started}
            # What it started may end a moment after it: waited for, by a deadline.
            wait_for(lambda: not left(), 5)
            check(not left(), f"no process left behind: {left()}")
        finally:
            for pid in set(children()) - started:
                end_pid(pid)
            reap()
            desktop.stop()


def malformed_locale():
    """LC_ALL='garbage!!@#': the one line Fontconfig says of it, nothing else, and the
    window as ever. With XDG_RUNTIME_DIR naming a private folder, Qt uses that one and
    makes none in TMPDIR."""
    desktop = Desktop("1024x768x24")
    env = dict(desktop.env, LC_ALL="garbage!!@#")
    env.pop("LANG")
    with tempfile.TemporaryFile() as stderr, tempfile.TemporaryDirectory() as tmp, \
            tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        try:
            code = run_and_close(desktop, dict(env, TMPDIR=tmp, XDG_RUNTIME_DIR=runtime),
                                 stderr, "-garbage-locale.png")
            check(code == 0, f"under LC_ALL='garbage!!@#' the program ends with exit code 0: "
                  f"{code}")
            stderr.seek(0)
            said = stderr.read().decode(errors="replace")
            check(said == "Fontconfig warning: ignoring garbage!!@#: not a valid language tag\n",
                  f"standard error holds Fontconfig's one line: {said!r}")
            check(folder_entries(tmp) == [] and folder_entries(runtime) == [],
                  f"with a runtime folder given, nothing is left in TMPDIR or in it: "
                  f"{folder_entries(tmp)}, {folder_entries(runtime)}")
        finally:
            desktop.stop()


def frame_on_the_screen_when_scaled():
    """At scale 2 the designed frame, 576 by 1006 pixels at 384,228, would reach below a
    1024-pixel screen: it moves up just enough and stays where it was across."""
    desktop = Desktop("1280x1024x24")
    program = subprocess.Popen(command(PROGRAM), env=dict(desktop.env, QT_SCALE_FACTOR="2"),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = desktop.window()
        check(window is not None, "at scale 2 the window appears")
        if window:
            left, top, width, height = desktop.outer(window)
            desktop.run("import", "-window", "root", SCREENSHOTS + "-scale2.png")
            check(abs(left - 384) <= 1, f"the frame stays 384 pixels from the left: {left}")
            check(top >= 0 and 1022 <= top + height <= 1024,
                  f"the frame's bottom is moved up to the screen's edge: {top}+{height}")
            desktop.close(window, program)
    finally:
        end(program)
        desktop.stop()


ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
quiet_start_without_a_bus()
malformed_locale()
frame_on_the_screen_when_scaled()
finish()
