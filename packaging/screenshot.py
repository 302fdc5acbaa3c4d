#!/usr/bin/python3
"""Makes the software centres' screenshot from the real window: TetrolinA under Xvfb and
openbox, after a press of the Gauss button, cut out with its frame; a cross-built one
under the emulator in TETROLIN_EMULATOR.

    /usr/bin/python3 packaging/screenshot.py build/release/program/TetrolinA \
        packaging/screenshots/TetrolinA.png
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "window"))
from processes import command  # noqa: E402
from xdisplay import frame, start_openbox, start_xvfb  # noqa: E402

PROGRAM, OUTPUT = sys.argv[1], sys.argv[2]
xvfb, display = start_xvfb()
runtime = tempfile.mkdtemp(prefix="tetrolin-screenshot-")
env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
env.update(DISPLAY=display, LC_ALL="C.UTF-8", XDG_RUNTIME_DIR=runtime)
started = [xvfb]


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, env=env).stdout


try:
    started.append(start_openbox(env))
    started.append(subprocess.Popen(command(PROGRAM), env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL))
    window = run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Form1$").split()[0]
    time.sleep(1)
    run("xdotool", "key", "space")  # Gauss: Button1 has the focus at start
    time.sleep(0.5)
    x, y, width, height = frame(window, env)
    run("import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", OUTPUT)
finally:
    for process in reversed(started):
        process.send_signal(signal.SIGTERM)
        process.wait()
    shutil.rmtree(runtime)
