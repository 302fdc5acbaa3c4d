#!/usr/bin/python3
"""Time from start to the first mapped window, and peak memory, of the arm64 TetrolinA
under qemu-user beside the x86-64 one, both of the same build type, alternating on one
Xvfb, without a session bus. Under qemu the peak memory is the emulator's with the
program's; neither figure tells how fast an arm64 machine starts the program.

    cmake --workflow --preset arm64 && cmake --preset dev && cmake --build --preset dev
    bench/qemu_startup.py [RUNS]
"""
import os
import re
import sys

from Xlib import display as xlib_display

from first_window import measure, report

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "window"))
from processes import end  # noqa: E402
from xdisplay import start_xvfb  # noqa: E402

BUILD = os.path.join(HERE, "..", "build")
with open(os.path.join(BUILD, "arm64", "CMakeCache.txt")) as cache:
    ROOT = re.search(r"^TETROLIN_ARM64_ROOT:PATH=(.*)$", cache.read(), re.M).group(1)
# As the arm64 build's tests start it (its toolchain's emulator).
QEMU = ["qemu-aarch64", "-L", ROOT, "-E",
        f"QT_PLUGIN_PATH={ROOT}/usr/lib/aarch64-linux-gnu/qt6/plugins"]
PROGRAMS = {
    "arm64": QEMU + [os.path.join(BUILD, "arm64", "program", "TetrolinA")],
    "x86-64": [os.path.join(BUILD, "dev", "program", "TetrolinA")],
}
RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 15

xvfb, name = start_xvfb()
env = dict(os.environ, DISPLAY=name, DBUS_SESSION_BUS_ADDRESS="disabled:", LC_ALL="C.UTF-8")
env.pop("QT_QPA_PLATFORM", None)
try:
    report(measure(PROGRAMS, RUNS, env, xlib_display.Display(name)), "arm64", "x86-64", RUNS)
finally:
    end(xvfb)
