#!/usr/bin/python3
"""The program's standard streams as a shell or a desktop may leave them: each of the
three closed, and all three, it opens its window and ends with exit code 0 when that is
closed; with standard error a pipe whose reader is gone, what Fontconfig writes there
does not end it.

    dbus-run-session -- /usr/bin/python3 streams_test.py PROGRAM
"""
import os
import shlex
import subprocess
import sys

from checks import check, finish, wait_for
from desktop import Desktop
from processes import command, end, exit_code

PROGRAM = sys.argv[1]


def run(*args, env):
    return subprocess.run(args, capture_output=True, text=True, env=env, timeout=30).stdout


def window(env):
    return run("xdotool", "search", "--onlyvisible", "--name", "^Form1$", env=env).split()


def close_window(desktop, program, what):
    """Waits for the window, closes it as the window manager does and checks the exit."""
    shown = wait_for(lambda: window(desktop.env) or program.poll() is not None, 20)
    ended = "" if program.poll() is None else f" (it ended with {program.poll()})"
    check(shown is not True and bool(shown), f"{what}: the window appears{ended}")
    if shown and shown is not True:
        run("wmctrl", "-i", "-c", shown[0], env=desktop.env)
    code = exit_code(program, 20)
    check(code == 0, f"{what}: exit code 0 when the window is closed: {code}")


# case | the descriptors closed, as the shell's "N>&-" closes them
CLOSED = [
    ("standard input closed", [0]),
    ("standard output closed", [1]),
    ("standard error closed", [2]),
    ("all three closed", [0, 1, 2]),
]

with Desktop("C.UTF-8") as desktop:
    for what, closed in CLOSED:
        closing = " ".join(f"{fd}>&-" for fd in closed)
        program = subprocess.Popen(
            ["sh", "-c", f"exec {shlex.join(command(PROGRAM))} {closing}"], env=desktop.env,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            close_window(desktop, program, what)
        finally:
            end(program)

    # Fontconfig warns of a locale name that is no language tag, on standard error, as the
    # window is first laid out; the pipe there has no reader by then.
    what = "standard error a pipe without a reader"
    reader, writer = os.pipe()
    env = dict(desktop.env, LC_ALL="garbage!!@#")
    program = subprocess.Popen(command(PROGRAM), env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=writer)
    os.close(writer)
    os.close(reader)
    try:
        close_window(desktop, program, what)
    finally:
        end(program)

finish()
