#!/usr/bin/python3
"""Installs into a scratch prefix, and starts each program as its desktop entry says, on an
X display of its own with a window manager: its window appears, and the window manager's
close ends it with exit code 0.

    python3 install_test.py BUILD_DIR
"""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "window"))
from checks import check, finish, wait_for  # noqa: E402
from desktop import pinned_environment  # noqa: E402
from processes import command, end, exit_code  # noqa: E402
from xdisplay import start_openbox, start_xvfb  # noqa: E402

build = sys.argv[1]


def run(*args, env=None):
    return subprocess.run(args, capture_output=True, text=True, env=env, timeout=30)


with tempfile.TemporaryDirectory() as prefix:
    installed = run("cmake", "--install", build, "--prefix", prefix)
    check(installed.returncode == 0, f"cmake --install: {installed.stderr.strip()}")
    for icon in ("scalable/apps/tetrolin.svg", "16x16/apps/tetrolin.png",
                 "256x256/apps/tetrolin.png"):
        check(os.path.isfile(f"{prefix}/share/icons/hicolor/{icon}"), f"the icon {icon}")

    xvfb, display = start_xvfb()
    env = pinned_environment("C.UTF-8", DISPLAY=display, DBUS_SESSION_BUS_ADDRESS="disabled:",
                             PATH=f"{prefix}/bin:{os.environ['PATH']}")
    wm = start_openbox(env)
    try:
        for program in ("TetrolinA", "TetrolinB"):
            entry = f"{prefix}/share/applications/{program}.desktop"
            valid = run("desktop-file-validate", entry)
            check(valid.returncode == 0, f"{program}.desktop is valid: {valid.stdout.strip()}")
            lines = open(entry, encoding="utf-8").read().splitlines()
            check("Icon=tetrolin" in lines, f"{program}.desktop names the icon")
            exec_line = next(line[len("Exec="):] for line in lines if line.startswith("Exec="))
            name, *args = shlex.split(exec_line)
            found = shutil.which(name, path=env["PATH"])
            check(found == f"{prefix}/bin/{program}", f"{program}.desktop starts {found}")
            started = subprocess.Popen(command(found or name, *args), env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                window = wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--pid",
                                              str(started.pid), "--name", "^Form1$",
                                              env=env).stdout.split())
                check(bool(window), f"{program}, started from its entry, shows its window")
                if window:
                    run("wmctrl", "-i", "-c", window[0], env=env)
                code = exit_code(started)
                check(code == 0, f"{program} ends with exit code 0 when closed: {code}")
            finally:
                end(started)
    finally:
        end(wm)
        end(xvfb)

finish()
