"""A private X server for the real-window tests and the start-up measurement."""
import os
import select
import subprocess
import sys


def start_xvfb(seconds=10):
    """Starts Xvfb on a display it picks as free; returns the process and the display's
    name. End it with SIGTERM, so that it removes its socket."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16) if select.select([read], [], [], seconds)[0] else b""
        if not chunk:
            xvfb.terminate()
            xvfb.wait()
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read)
    return xvfb, ":" + number.decode().strip()
