#!/usr/bin/python3
"""Runs one Tetrolin program in a real X window (Xvfb and openbox) and uses it as a person
would: real clicks and keys from xdotool, what it shows read back through the
accessibility interface (AT-SPI), a close as the window manager does it.

    dbus-run-session -- /usr/bin/python3 window_test.py PROGRAM A|B SCREENSHOT.png
"""
import os
import subprocess
import sys
import time

from accessible import Program, check, failures, wait_for
from xdisplay import start_openbox, start_xvfb

PROGRAM, SYSTEM, SCREENSHOT = sys.argv[1], sys.argv[2], sys.argv[3]
GAUSS = {
    "A": ["x1 = 5.2", "x2 = -4.2", "x3 = 3", "x4 = -1.8"],
    "B": ["x1 = 9.200806", "x2 = 6.325902", "x3 = -6.67508", "x4 = -1.456468"],
}[SYSTEM]
shown = Program(os.path.basename(PROGRAM))


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, env=env).stdout


def click(window, x, y):
    run("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")


xvfb, display = start_xvfb()
env = dict(os.environ, DISPLAY=display, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
env.pop("QT_QPA_PLATFORM", None)
os.environ["DISPLAY"] = display
# Its own session, so that the bus daemons it starts end with it.
launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
wm = program = None
try:
    wm = start_openbox(env)
    program = subprocess.Popen([PROGRAM], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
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

    check(wait_for(shown.main_frame) is not None, "the accessibility interface shows the window")
    check(shown.results() == ["lblX1", "lblX2", "lblX3", "lblX4"],
          f"result labels at start: {shown.results()}")
    names = [c.name for c in shown.controls("text")]
    check(names[0].startswith("Точность вычислений по Зейделю"),
          f"a screen reader names Edit1 by its prompt: {names[0]}")

    click(window, 96, 116)  # Button1
    check(wait_for(lambda: shown.results() == GAUSS, 5), f"Gauss shows {GAUSS}: {shown.results()}")

    # Keys typed into Edit3: click into it, select its text with Ctrl+A, then type.
    click(window, 76, 354)
    run("xdotool", "key", "ctrl+a")
    run("xdotool", "type", "--delay", "20", "2" if SYSTEM == "A" else "5")
    check(wait_for(lambda: shown.edit_text(2) in ("2", "5"), 5),
          f"typed count: {shown.edit_text(2)!r}")
    click(window, 120, 252)  # Button3
    expected = "При данном количестве итераций заданная точность не достигнута"
    check(wait_for(lambda: shown.dialog_text() == expected, 5),
          f"message dialog: {shown.dialog_text()!r}")
    run("import", "-window", "root", SCREENSHOT)
    run("xdotool", "key", "Return")
    check(wait_for(lambda: shown.dialog_text() is None, 5), "Enter closes the message dialog")
    check(shown.results() == GAUSS, "the failed command left the labels")

    click(window, 96, 156)  # Button2, Seidel with the default precision
    if SYSTEM == "A":
        check(wait_for(lambda: shown.results() != GAUSS, 5),
              f"Seidel shows its figures: {shown.results()}")
    else:
        seidel = "Метод Зейделя не сходится для данной системы"
        check(wait_for(lambda: shown.dialog_text() == seidel, 5),
              f"Seidel refuses: {shown.dialog_text()!r}")
        run("xdotool", "key", "Return")
        wait_for(lambda: shown.dialog_text() is None, 5)

    # A text with the wrong decimal separator ends in the error box; Esc closes it and
    # the focus goes back to the button.
    click(window, 76, 218)  # Edit1
    run("xdotool", "key", "ctrl+a")
    run("xdotool", "type", "--delay", "20", "0,5")
    click(window, 96, 156)  # Button2
    title = "Tetrolin" + SYSTEM.lower()
    expected = (title, "'0,5' is not a valid floating point value.")
    check(wait_for(lambda: shown.dialog() == expected, 5),
          f"error box {expected}: {shown.dialog()}")
    run("xdotool", "key", "Escape")
    check(wait_for(lambda: shown.dialog() is None, 5), "Esc closes the error box")
    check(wait_for(lambda: shown.focused("push button", 1), 5), "the focus is back on Button2")
    check(shown.edit_text(0) == "0,5", "the edit field keeps what was typed")

    run("wmctrl", "-i", "-c", window)  # the window manager's close
    try:
        code = program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        code = None
    check(code == 0, f"closing the window ends the program with exit code 0: {code}")
finally:
    for process in (program, wm, xvfb):
        if process is not None and process.poll() is None:
            process.kill()
            process.wait()
    try:
        os.killpg(launcher.pid, 9)
    except ProcessLookupError:
        pass
    launcher.wait()
    # The accessibility bus daemon leaves the launcher's group; its address names the display.
    subprocess.run(["pkill", "-f", "at-spi/bus_" + display.lstrip(":") + "$"])

print(f"{len(failures)} failed" if failures else "all passed")
sys.exit(1 if failures else 0)
