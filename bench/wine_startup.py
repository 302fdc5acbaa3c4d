#!/usr/bin/python3
"""Time from start to the first mapped window, and peak memory, of TetrolinA.exe under
Wine beside the bare Win32 program of the same window (tests/wine/BareForm.cpp),
alternating, on one Xvfb and in one Wine prefix whose wineserver stays up between runs.

    cmake --workflow --preset windows && bench/wine_startup.py [RUNS]
"""
import os
import statistics
import subprocess
import sys
import time

from Xlib import X, display as xlib_display

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "wine"))
from winedesk import Session, end  # noqa: E402

BUILD = os.path.join(HERE, "..", "build", "windows")
TESTS = os.path.join(BUILD, "tests", "wine")
PROGRAMS = {
    "TetrolinA": os.path.join(BUILD, "program", "TetrolinA.exe"),
    "bare form": os.path.join(TESTS, "tetrolin_bare_form.exe"),
}
RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 15


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_run(path, conn, env):
    root = conn.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    conn.sync()
    start = time.perf_counter()
    # /usr/bin/wine execs the loader, which runs the program in this same process.
    process = subprocess.Popen(["wine", path], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    shown = None
    while shown is None:
        event = conn.next_event()
        if event.type == X.MapNotify and event.window.get_wm_name() == "Form1":
            shown = time.perf_counter() - start
    time.sleep(0.3)  # let the first paint finish before reading the peak
    peak = peak_kib(process.pid)
    end(process)
    return shown, peak


session = Session(os.path.join(TESTS, "wine-gui"), os.path.join(TESTS, "wine-gui.bench"),
                  "en_US.UTF-8", os.path.join(TESTS, "wine-locales"))
# A wineserver that outlives each run, as on a desktop where Wine is already in use.
server = subprocess.Popen(["wineserver", "-f", "-p"], env=session.env)
conn = xlib_display.Display(session.env["DISPLAY"])
try:
    for path in PROGRAMS.values():  # the first start of each fills Wine's caches
        one_run(path, conn, session.env)
    results = {program: ([], []) for program in PROGRAMS}
    for run in range(RUNS):
        for program, path in PROGRAMS.items():
            shown, peak = one_run(path, conn, session.env)
            results[program][0].append(shown)
            results[program][1].append(peak)
finally:
    conn.close()
    session.close()
    end(server)

medians = {p: (statistics.median(t), statistics.median(m)) for p, (t, m) in results.items()}
for program, (shown, peak) in medians.items():
    print(f"{program:10s} first window {shown * 1000:7.2f} ms   peak memory {peak:8.0f} kB")
ours, base = medians["TetrolinA"], medians["bare form"]
print(f"ratio      first window {ours[0] / base[0]:7.4f}      peak memory {ours[1] / base[1]:8.4f}"
      f"   (median of {RUNS} alternating runs)")
