#!/usr/bin/python3
"""Time from start to the first shown window, and peak memory, of TetrolinA beside the
yardstick, a bare Qt Widgets program with the same window, alternating, on one Xvfb; both
with the same session bus: first with none (DBUS_SESSION_BUS_ADDRESS=disabled:), then with
one of the benchmark's own, so that neither starts a bus the other does not.

    cmake --preset bench && cmake --build --preset bench && bench/startup.py [RUNS]
"""
import os
import sys

from Xlib import display as xlib_display

from first_window import measure, report

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "window"))
from processes import end, start_announcing  # noqa: E402
from xdisplay import start_xvfb  # noqa: E402

BUILD = os.path.join(HERE, "..", "build", "bench")
PROGRAMS = {
    "TetrolinA": [os.path.join(BUILD, "program", "TetrolinA")],
    "yardstick": [os.path.join(BUILD, "bench", "yardstick", "tetrolin_yardstick")],
}
RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 15


def measured(bus, env, conn):
    print(f"with {bus}:")
    report(measure(PROGRAMS, RUNS, env, conn), "TetrolinA", "yardstick", RUNS, indent="  ")


xvfb, name = start_xvfb()
base_env = dict(os.environ, DISPLAY=name)
base_env.pop("QT_QPA_PLATFORM", None)
conn = xlib_display.Display(name)
bus = None
try:
    measured("no session bus", dict(base_env, DBUS_SESSION_BUS_ADDRESS="disabled:"), conn)
    bus, address = start_announcing(["dbus-daemon", "--session", "--nofork", "--print-address={fd}"])
    measured("a session bus", dict(base_env, DBUS_SESSION_BUS_ADDRESS=address), conn)
finally:
    if bus:
        end(bus)
    end(xvfb)
