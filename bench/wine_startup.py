#!/usr/bin/python3
"""Time from start to the first mapped window, and peak memory, of TetrolinA.exe under
Wine beside the bare Win32 program of the same window (tests/wine/BareForm.cpp),
alternating, on one Xvfb and in one Wine prefix whose wineserver stays up between runs.

    cmake --workflow --preset windows && bench/wine_startup.py [RUNS]
"""
import os
import subprocess
import sys

from Xlib import display as xlib_display

from first_window import measure, one_run, report

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "wine"))
from winedesk import Session, end  # noqa: E402

BUILD = os.path.join(HERE, "..", "build", "windows")
TESTS = os.path.join(BUILD, "tests", "wine")
# /usr/bin/wine execs the loader, which runs the program in the process started.
PROGRAMS = {
    "TetrolinA": ["wine", os.path.join(BUILD, "program", "TetrolinA.exe")],
    "bare form": ["wine", os.path.join(TESTS, "tetrolin_bare_form.exe")],
}
RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 15

session = Session(os.path.join(TESTS, "wine-gui"), os.path.join(TESTS, "wine-gui.bench"),
                  "en_US.UTF-8", os.path.join(TESTS, "wine-locales"))
# A wineserver that outlives each run, as on a desktop where Wine is already in use.
server = subprocess.Popen(["wineserver", "-f", "-p"], env=session.env)
conn = xlib_display.Display(session.env["DISPLAY"])
try:
    for command in PROGRAMS.values():  # the first start of each fills Wine's caches
        one_run(command, session.env, conn)
    medians = measure(PROGRAMS, RUNS, session.env, conn)
finally:
    conn.close()
    session.close()
    end(server)

report(medians, "TetrolinA", "bare form", RUNS)
