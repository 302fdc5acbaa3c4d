#!/usr/bin/python3
"""Time from start to the first shown window, and peak memory, of TetrolinA beside the
yardstick, a bare Qt Widgets program with the same window, alternating, on one Xvfb.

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
from processes import end  # noqa: E402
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


def one_run(path, conn):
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


xvfb, name = start_xvfb()
env = dict(os.environ, DISPLAY=name)
env.pop("QT_QPA_PLATFORM", None)
conn = xlib_display.Display(name)
try:
    results = {program: ([], []) for program in PROGRAMS}
    for run in range(RUNS):
        for program, path in PROGRAMS.items():
            shown, peak = one_run(path, conn)
            results[program][0].append(shown)
            results[program][1].append(peak)
finally:
    end(xvfb)

medians = {p: (statistics.median(t), statistics.median(m)) for p, (t, m) in results.items()}
# Peaks differ by a few kB, so they are shown whole and the ratios to four decimals: at
# three, a ratio shown as 1.000 may lie on either side of 1.
for program, (shown, peak) in medians.items():
    print(f"{program:10s} first window {shown * 1000:7.2f} ms   peak memory {peak:8.0f} kB")
ours, base = medians["TetrolinA"], medians["yardstick"]
print(f"ratio      first window {ours[0] / base[0]:7.4f}      peak memory {ours[1] / base[1]:8.4f}"
      f"   (median of {RUNS} alternating runs)")
