#!/usr/bin/python3
"""Runs one Tetrolin program in a real X window (Xvfb and openbox) and uses it as a person
would: real clicks and keys from xdotool, what it shows read back through the
accessibility interface (AT-SPI), a close as the window manager does it.

    dbus-run-session -- /usr/bin/python3 window_test.py PROGRAM A|B LOCALE SEPARATOR SCREENSHOT.png

The program runs under LOCALE, whatever the caller's, and SEPARATOR is its decimal separator.
"""
import os
import subprocess
import sys
import time

import pyatspi

from accessible_window import AccessibleWindow, wait_for
from desktop import Desktop
from processes import end
from window_figures import figures

PROGRAM, SYSTEM, LOCALE, SEPARATOR, SCREENSHOT = sys.argv[1:6]
GAUSS = figures(SYSTEM, SEPARATOR, "gauss")
# The default precision, and the same value with the other separator, which is no number.
HALF, WRONG_HALF = ("0.5", "0,5") if SEPARATOR == "." else ("0,5", "0.5")
failures = []
reader = AccessibleWindow(os.path.basename(PROGRAM))
application, frames, main_frame = reader.application, reader.frames, reader.main_frame
controls, results, edit_text = reader.controls, reader.results, reader.edit_text


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, env=env, timeout=30).stdout


def dialog():
    """The caption and text of the program's window other than the main one, if any."""
    for frame in frames(application()):
        if frame.name != "Form1":
            for i in range(frame.childCount):
                child = frame.getChildAtIndex(i)
                if child.getRoleName() == "label" and child.name:
                    return frame.name, child.name
    return None


def dialog_text():
    shown = dialog()
    return shown[1] if shown else None


def focused(role, index):
    return controls(role)[index].getState().contains(pyatspi.STATE_FOCUSED)


def click(window, x, y):
    run("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")


def type_into(window, x, y, text):
    """Clicks into the field at x, y, selects its text with Ctrl+A and types over it."""
    click(window, x, y)
    run("xdotool", "key", "ctrl+a")
    run("xdotool", "type", "--delay", "20", text)


desktop = Desktop(LOCALE).start()
env = desktop.env
program = subprocess.Popen([PROGRAM], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
try:
    window = wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--name", "^Form1$").split())
    check(bool(window), "the window appears")
    window = window[0]
    wait_for(lambda: "_NET_FRAME_EXTENTS(CARDINAL)" in run("xprop", "-id", window,
                                                           "_NET_FRAME_EXTENTS"))
    time.sleep(0.3)

    info = run("xwininfo", "-id", window)
    field = lambda name: int(info.split(name + ":")[1].split()[0])
    left, right, top, bottom = (int(v) for v in run("xprop", "-id", window, "_NET_FRAME_EXTENTS")
                                .split("=")[1].split(","))
    outer = (field("Absolute upper-left X") - left, field("Absolute upper-left Y") - top,
             field("Width") + left + right, field("Height") + top + bottom)
    check(outer == (192, 114, 288, 503), f"the frame stands at 192,114, 288 by 503: {outer}")

    check(wait_for(main_frame) is not None, "the accessibility interface shows the window")
    check(results() == ["lblX1", "lblX2", "lblX3", "lblX4"], f"result labels at start: {results()}")
    names = [c.name for c in controls("text")]
    check(names[0].startswith("Точность вычислений по Зейделю"),
          f"a screen reader names Edit1 by its prompt: {names[0]}")

    click(window, 96, 116)  # Button1
    check(wait_for(lambda: results() == GAUSS, 5), f"Gauss shows {GAUSS}: {results()}")

    if HALF != "0.5":
        # Under this locale the default precisions are no numbers: write them with its separator.
        type_into(window, 76, 218, HALF)  # Edit1
        type_into(window, 76, 306, HALF)  # Edit2
        check(wait_for(lambda: edit_text(1) == HALF, 5), f"typed precision: {edit_text(1)!r}")

    # Keys typed into Edit3.
    type_into(window, 76, 354, "2" if SYSTEM == "A" else "5")
    check(wait_for(lambda: edit_text(2) in ("2", "5"), 5), f"typed count: {edit_text(2)!r}")
    click(window, 120, 252)  # Button3
    expected = "При данном количестве итераций заданная точность не достигнута"
    check(wait_for(lambda: dialog_text() == expected, 5), f"message dialog: {dialog_text()!r}")
    run("import", "-window", "root", SCREENSHOT)
    run("xdotool", "key", "Return")
    check(wait_for(lambda: dialog_text() is None, 5), "Enter closes the message dialog")
    check(results() == GAUSS, "the failed command left the labels")

    click(window, 96, 156)  # Button2, Seidel with the default precision
    if SYSTEM == "A":
        seidel = figures(SYSTEM, SEPARATOR, "seidel")
        check(wait_for(lambda: results() == seidel, 5), f"Seidel shows {seidel}: {results()}")
    else:
        seidel = "Метод Зейделя не сходится для данной системы"
        check(wait_for(lambda: dialog_text() == seidel, 5), f"Seidel refuses: {dialog_text()!r}")
        run("xdotool", "key", "Return")
        wait_for(lambda: dialog_text() is None, 5)

    # A text with the wrong decimal separator ends in the error box; Esc closes it and
    # the focus goes back to the button.
    type_into(window, 76, 218, WRONG_HALF)  # Edit1
    click(window, 96, 156)  # Button2
    title = "Tetrolin" + SYSTEM.lower()
    expected = (title, f"'{WRONG_HALF}' is not a valid floating point value.")
    check(wait_for(lambda: dialog() == expected, 5), f"error box {expected}: {dialog()}")
    run("xdotool", "key", "Escape")
    check(wait_for(lambda: dialog() is None, 5), "Esc closes the error box")
    check(wait_for(lambda: focused("push button", 1), 5), "the focus is back on Button2")
    check(edit_text(0) == WRONG_HALF, "the edit field keeps what was typed")

    run("wmctrl", "-i", "-c", window)  # the window manager's close
    try:
        code = program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        code = None
    check(code == 0, f"closing the window ends the program with exit code 0: {code}")
finally:
    end(program)
    desktop.stop()

print(f"{len(failures)} failed" if failures else "all passed")
sys.exit(1 if failures else 0)
