"""A private X server, and a window manager on it, for the real-window tests, the
screenshot and the start-up measurement."""
import subprocess
import tempfile
import time

from processes import start_announcing


def start_xvfb(screen="1024x768x24"):
    """Starts Xvfb on a display it picks as free; returns the process and the display's
    name. End it with SIGTERM, so that it removes its socket. It does not reset when its
    last client goes: a client connecting during a reset is cut off."""
    xvfb, number = start_announcing(["Xvfb", "-displayfd", "{fd}", "-screen", "0", screen,
                                     "-nolisten", "tcp", "-noreset"], stderr=subprocess.DEVNULL)
    return xvfb, ":" + number


def frame(window, env):
    """The outer frame of an X window, title bar included, as x, y, width, height, once the
    window manager has framed it; None before."""
    run = lambda *args: subprocess.run(args, capture_output=True, text=True, env=env,
                                       timeout=30).stdout
    extents = run("xprop", "-id", window, "_NET_FRAME_EXTENTS")
    if "=" not in extents:
        return None
    left, right, top, bottom = (int(v) for v in extents.split("=")[1].split(","))
    info = run("xwininfo", "-id", window)
    field = lambda name: int(info.split(name + ":")[1].split()[0])
    return (field("Absolute upper-left X") - left, field("Absolute upper-left Y") - top,
            field("Width") + left + right, field("Height") + top + bottom)


def manages_windows(display_name, wm, deadline):
    """True once the window manager shows a window mapped now, False if it has not by the
    deadline or has ended. Openbox announces itself on the root window before it is done
    starting, and drops a window's request to be shown that comes meanwhile: the request
    is made again until one is carried out."""
    from Xlib import X, display as xlib_display

    x = xlib_display.Display(display_name)
    probe = x.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    try:
        asked = None
        while wm.poll() is None and time.monotonic() < deadline:
            if probe.get_attributes().map_state == X.IsViewable:
                return True
            if asked is None or time.monotonic() > asked + 0.5:
                probe.map()
                asked = time.monotonic()
            time.sleep(0.02)
        return False
    finally:
        probe.destroy()
        x.close()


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
            if manages_windows(env["DISPLAY"], wm, deadline):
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


def add_characters(display_name, characters):
    """Gives the keyboard of display_name a key for each of `characters` that it lacks.

    xdotool types a character the keymap lacks by binding it to a spare key and unbinding
    it at once; each change makes openbox grab its keys and buttons afresh, and a click
    sent in that moment is lost. A keymap that holds every character from the start keeps
    the typing from changing anything, whatever the timing: call this before any other
    client connects. The first key sent through XTEST also announces a mapping change (the
    server switches to that device's keymap), so one Shift is pressed here too."""
    from Xlib import X, XK, display as xlib_display
    from Xlib.ext import xtest

    x = xlib_display.Display(display_name)
    first = x.display.info.min_keycode
    mapping = x.get_keyboard_mapping(first, x.display.info.max_keycode - first + 1)
    present = {keysym for keysyms in mapping for keysym in keysyms}
    # Latin-1 characters are their own keysyms; every other one has its Unicode keysym.
    wanted = [ord(c) if ord(c) < 0x100 else 0x1000000 | ord(c) for c in sorted(set(characters))]
    missing = [keysym for keysym in wanted if keysym not in present]
    spare = [first + i for i, keysyms in enumerate(mapping) if not any(keysyms)]
    if len(spare) <= len(missing):  # one spare key stays free for xdotool's own use
        raise RuntimeError(f"{display_name} has {len(spare)} spare keys, "
                           f"{len(missing)} characters to add")
    width = len(mapping[0])
    for keycode, keysym in zip(spare, missing):
        x.change_keyboard_mapping(keycode, [[keysym] + [X.NoSymbol] * (width - 1)])
    shift = x.keysym_to_keycode(XK.XK_Shift_L)
    xtest.fake_input(x, X.KeyPress, shift)
    xtest.fake_input(x, X.KeyRelease, shift)
    x.sync()
    x.close()
