"""What the real-window tests share: checks that print and are counted, and waiting
for what a window shows."""
import sys
import time

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def wait_for(probe, seconds=10.0):
    """The first true value of probe(), or its last value once `seconds` have passed."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def steady(probe, wanted=bool, seconds=10.0):
    """probe()'s value once two reads in a row agree and wanted() holds of it, or its last
    value once `seconds` have passed: a place or a picture once it has stopped changing."""
    deadline = time.monotonic() + seconds
    last = probe()
    while True:
        time.sleep(0.05)
        value = probe()
        if (value == last and wanted(value)) or time.monotonic() > deadline:
            return value
        last = value


def finish():
    """Ends the test: exit code 1 when a check failed."""
    print(f"{len(failures)} failed" if failures else "all passed")
    sys.exit(1 if failures else 0)
