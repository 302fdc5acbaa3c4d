#!/usr/bin/python3
"""Time from start to the first shown window, and peak memory, of TetrolinA beside the
yardstick, a bare Qt Widgets program with the same window, alternating, on one Xvfb; both
with the same session bus: first with none (DBUS_SESSION_BUS_ADDRESS=disabled:), then with
one of the benchmark's own, so that neither starts a bus the other does not.

    cmake --preset bench && cmake --build --preset bench && bench/startup.py [RUNS]
"""
import os
import statistics
import subprocess
import sys
import time

from Xlib import X, display as xlib_display

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "window"))
from processes import end, start_announcing  # noqa: E402
from xdisplay import start_xvfb  # noqa: E402

BUILD = os.path.join(HERE, "..", "build", "bench")
PROGRAMS = {
    "TetrolinA": os.path.join(BUILD, "program", "TetrolinA"),
    "yardstick": os.path.join(BUILD, "bench", "yardstick", "tetrolin_yardstick"),
}
RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 15


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_run(path, env, conn):
    root = conn.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    conn.sync()
    start = time.perf_counter()
    process = subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shown = None
    while shown is None:
        event = conn.next_event()
        if event.type == X.MapNotify and event.window.get_wm_name() == "Form1":
            shown = time.perf_counter() - start
    time.sleep(0.3)  # let the first paint finish before reading the peak
    peak = peak_kib(process.pid)
    end(process)
    return shown, peak


def measure(env, conn):
    results = {program: ([], []) for program in PROGRAMS}
    for _ in range(RUNS):
        for program, path in PROGRAMS.items():
            shown, peak = one_run(path, env, conn)
            results[program][0].append(shown)
            results[program][1].append(peak)
    return {p: (statistics.median(t), statistics.median(m)) for p, (t, m) in results.items()}


def report(bus, medians):
    # Peaks differ by a few kB, so they are shown whole and the ratios to four decimals: at
    # three, a ratio shown as 1.000 may lie on either side of 1.
    print(f"with {bus}:")
    for program, (shown, peak) in medians.items():
        print(f"  {program:10s} first window {shown * 1000:7.2f} ms   peak memory {peak:8.0f} kB")
    ours, base = medians["TetrolinA"], medians["yardstick"]
    print(f"  ratio      first window {ours[0] / base[0]:7.4f}      peak memory "
          f"{ours[1] / base[1]:8.4f}   (median of {RUNS} alternating runs)")


xvfb, name = start_xvfb()
base_env = dict(os.environ, DISPLAY=name)
base_env.pop("QT_QPA_PLATFORM", None)
conn = xlib_display.Display(name)
bus = None
try:
    report("no session bus", measure(dict(base_env, DBUS_SESSION_BUS_ADDRESS="disabled:"), conn))
    bus, address = start_announcing(["dbus-daemon", "--session", "--nofork", "--print-address={fd}"])
    report("a session bus", measure(dict(base_env, DBUS_SESSION_BUS_ADDRESS=address), conn))
finally:
    if bus:
        end(bus)
    end(xvfb)
