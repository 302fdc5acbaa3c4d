"""A private X server, and a window manager on it, for the real-window tests, the
screenshot and the start-up measurement."""
import os
import subprocess
import sys
import tempfile
import time


def start_xvfb(screen="1024x768x24"):
    """Starts Xvfb on a free display; returns the process and the display's name. It does not
    reset when its last client goes: a client connecting during a reset is cut off."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", screen,
                             "-nolisten", "tcp", "-noreset"],
                            pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def start_openbox(env, attempts=3):
    """Starts openbox on env's display and returns once it manages windows: a window
    mapped while it is still starting may stay unmapped. Under a loaded machine openbox
    has been seen to end at once with exit code 1 and no word; it is then started again.
    Raises if it does not come up."""
    exits = []
    for _ in range(attempts):
        log = tempfile.TemporaryFile()
        wm = subprocess.Popen(["openbox"], env=env, stdout=log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 20
        while "window id" not in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                capture_output=True, text=True,
                                                env=env).stdout:
            if time.monotonic() > deadline or wm.poll() is not None:
                break
            time.sleep(0.05)
        else:
            log.close()
            return wm
        if wm.poll() is None:
            wm.terminate()
        code = wm.wait()
        log.seek(0)
        exits.append(f"exit {code}: {log.read().decode(errors='replace').strip()!r}")
        log.close()
        print(f"openbox did not start on {env['DISPLAY']} ({exits[-1]})", flush=True)
    raise RuntimeError(f"openbox did not start on {env['DISPLAY']}: " + "; ".join(exits))
