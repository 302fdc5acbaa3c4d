#!/usr/bin/python3
"""How the program ends when it is not closed from its window: SIGTERM, as a desktop
session sends when it ends, closes it as its close box does, also while the error box is
open, and it ends with exit code 0; SIGINT and SIGHUP end it by the signal; an X server
that goes away, killed or ended, ends it with exit code 1 and one line saying so and
nothing else, also while the error box is open. It leaves no process behind in any case.

    dbus-run-session -- /usr/bin/python3 ending_test.py PROGRAM
"""
import os
import signal
import subprocess
import sys

from checks import check, finish, wait_for
from desktop import Desktop
from processes import command, descendants, end, exit_code

PROGRAM = sys.argv[1]
NAME = os.path.basename(PROGRAM)
TITLE = NAME[0] + NAME[1:].lower()


def run(*args, env):
    return subprocess.run(args, capture_output=True, text=True, env=env, timeout=30).stdout


def window(env, name):
    return run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$", env=env).split()


def open_error_box(env, main):
    """Under a comma locale the preset precision "0.5" is no number: the Seidel button
    reports it in the error box."""
    run("xdotool", "mousemove", "--window", main, "96", "156", "click", "1", env=env)
    return wait_for(lambda: window(env, TITLE), 10)


# case | whom the signal goes to | signal | with the error box open | exit code
CASES = [
    ("SIGTERM", "program", signal.SIGTERM, False, 0),
    ("SIGTERM with the error box open", "program", signal.SIGTERM, True, 0),
    ("SIGINT", "program", signal.SIGINT, False, -signal.SIGINT),
    ("SIGHUP", "program", signal.SIGHUP, True, -signal.SIGHUP),
    # Killed, the server leaves the connection to be found broken; ended, it closes it.
    ("the X server killed", "server", signal.SIGKILL, False, 1),
    ("the X server killed with the error box open", "server", signal.SIGKILL, True, 1),
    ("the X server ended", "server", signal.SIGTERM, False, 1),
    ("the X server ended with the error box open", "server", signal.SIGTERM, True, 1),
]

for what, whom, sent, box, expected in CASES:
    desktop = Desktop("de_DE.UTF-8").start()
    try:
        program = subprocess.Popen(command(PROGRAM), env=desktop.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True)
        try:
            main = wait_for(lambda: window(desktop.env, "Form1"))
            check(bool(main), f"{what}: the window appears")
            if box and main:
                check(bool(open_error_box(desktop.env, main[0])), f"{what}: the error box is open")
            started = descendants(program.pid)
            (desktop.xvfb if whom == "server" else program).send_signal(sent)
            code = exit_code(program)
            said = program.stderr.read()
            check(code == expected, f"{what}: exit code {expected}: {code}")
            lines = f"{NAME}: the X display {desktop.display} closed\n" if whom == "server" else ""
            check(said == lines, f"{what}: standard error {lines!r}: {said!r}")
            check(not started, f"{what}: no process of its own: {started}")
        finally:
            end(program)
    finally:
        desktop.stop()

finish()
