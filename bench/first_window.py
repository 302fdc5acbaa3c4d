"""What the start-up benchmarks share: one start timed to the first mapped "Form1" window
with its peak memory, and programs measured in turn, alternating, with their medians
reported side by side."""
import os
import statistics
import subprocess
import sys
import time

from Xlib import X

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "window"))
from processes import end  # noqa: E402


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_run(command, env, conn):
    """Seconds from starting `command` to the map of its window, and its peak memory in kB."""
    root = conn.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    conn.sync()
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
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


def measure(commands, runs, env, conn):
    """The median time and peak of each of `commands` (name: command), run in turn."""
    results = {name: ([], []) for name in commands}
    for _ in range(runs):
        for name, command in commands.items():
            shown, peak = one_run(command, env, conn)
            results[name][0].append(shown)
            results[name][1].append(peak)
    return {n: (statistics.median(t), statistics.median(m)) for n, (t, m) in results.items()}


def report(medians, ours, base, runs, indent=""):
    # Peaks differ by a few kB, so they are shown whole and the ratios to four decimals: at
    # three, a ratio shown as 1.000 may lie on either side of 1.
    for name, (shown, peak) in medians.items():
        print(f"{indent}{name:10s} first window {shown * 1000:7.2f} ms   "
              f"peak memory {peak:8.0f} kB")
    (time_a, peak_a), (time_b, peak_b) = medians[ours], medians[base]
    print(f"{indent}ratio      first window {time_a / time_b:7.4f}      peak memory "
          f"{peak_a / peak_b:8.4f}   (median of {runs} alternating runs)")
