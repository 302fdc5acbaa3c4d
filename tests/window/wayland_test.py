#!/usr/bin/python3
"""Runs TetrolinA as a native Wayland client of weston's headless compositor and uses it
through the accessibility interface (AT-SPI), which needs no X server.

    dbus-run-session -- /usr/bin/python3 wayland_test.py PROGRAM
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from accessible import Program
from checks import check, failures, finish, wait_for
from form import Form
from processes import command

PROGRAM = sys.argv[1]
GAUSS = ["x1 = 5.2", "x2 = -4.2", "x3 = 3", "x4 = -1.8"]
# The designed outer frame. Weston draws no decorations, so Qt's own take 3 px at the
# sides and the bottom and a 30 px title bar out of it.
_, _, WIDTH, HEIGHT = Form("A").frame()
CLIENT = (WIDTH - 3 - 3, HEIGHT - 30 - 3)
SOCKET = "tetrolin-test"

# Its own runtime folder: the compositor's socket, the accessibility bus and Qt's files
# are this test's alone, and nothing of the desktop the tests run on is used.
runtime = tempfile.mkdtemp(prefix="tetrolin-wayland-")
env = {k: v for k, v in os.environ.items()
       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
env.update(XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8", LANG="C.UTF-8")
os.environ.clear()
os.environ.update(env)
started = []


def start(args, **kwargs):
    kwargs.setdefault("stderr", subprocess.DEVNULL)
    process = subprocess.Popen(args, env=kwargs.pop("env", env), stdout=subprocess.DEVNULL,
                               **kwargs)
    started.append(process)
    return process


errors = open(os.path.join(runtime, "stderr.txt"), "w+")
try:
    start(["weston", "--backend=headless-backend.so", "--socket=" + SOCKET, "--no-config",
           "--idle-time=0", "--width=1024", "--height=768"])
    check(wait_for(lambda: os.path.exists(os.path.join(runtime, SOCKET))),
          "weston listens on its own socket")
    start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    owned = lambda: "true" in subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
         "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
        capture_output=True, text=True).stdout
    check(wait_for(owned), "the accessibility bus is up")
    program = start(command(PROGRAM), stderr=errors,
                    env=dict(env, WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland",
                             QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    shown = Program(os.path.basename(PROGRAM))

    frame = wait_for(shown.main_frame)
    check(frame is not None, "the window appears on the accessibility bus")
    extents = frame.queryComponent().getExtents(0)
    client = (extents.width, extents.height)
    check(client == CLIENT, f"the client area is {CLIENT[0]} by {CLIENT[1]}: {client}")
    check(shown.results() == ["lblX1", "lblX2", "lblX3", "lblX4"],
          f"result labels at start: {shown.results()}")

    buttons = shown.controls("push button")
    buttons[0].queryAction().doAction(0)  # Gauss
    check(wait_for(lambda: shown.results() == GAUSS, 5), f"Gauss shows {GAUSS}: {shown.results()}")

    shown.controls("text")[0].queryEditableText().setTextContents("0,5")
    check(wait_for(lambda: shown.edit_text(0) == "0,5", 5), "Edit1 holds 0,5")
    buttons[1].queryAction().doAction(0)  # Seidel
    expected = ("Tetrolina", "'0,5' is not a valid floating point value.")
    check(wait_for(lambda: shown.dialog() == expected, 5),
          f"error box {expected}: {shown.dialog()}")
    shown.dialog_button().queryAction().doAction(0)
    check(wait_for(lambda: shown.dialog() is None, 5), "OK closes the error box")
    check(shown.results() == GAUSS, "the failed command left the labels")
    check(program.poll() is None, "the program keeps running")
finally:
    for process in reversed(started):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    errors.seek(0)
    printed = errors.read()
    errors.close()
    shutil.rmtree(runtime, ignore_errors=True)

check(printed == "", f"nothing on standard error: {printed!r}")
finish()
