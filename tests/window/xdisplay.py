"""A private X server, and a window manager on it, for the real-window tests, the
screenshot and the start-up measurement."""
import os
import subprocess
import sys
import tempfile
import time


def start_xvfb():
    """Starts Xvfb on a free display; returns the process and the display's name."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def start_openbox(env):
    """Starts openbox on env's display and returns once it manages windows: a window
    mapped while it is still starting may stay unmapped. Raises if it does not come up."""
    log = tempfile.TemporaryFile()
    wm = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=log)
    deadline = time.monotonic() + 20
    while "window id" not in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                            capture_output=True, text=True, env=env).stdout:
        if time.monotonic() > deadline or wm.poll() is not None:
            if wm.poll() is None:
                wm.terminate()
            code = wm.wait()
            log.seek(0)
            raise RuntimeError(f"openbox did not start on {env['DISPLAY']} (exit {code}): "
                               + log.read().decode(errors="replace"))
        time.sleep(0.05)
    log.close()
    return wm
