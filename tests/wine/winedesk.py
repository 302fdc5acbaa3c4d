"""A Wine session of a test's own: a private Xvfb on a display it picks as free, and a Wine
prefix in the build folder cloned from a template that the first test creates. Ending the
session ends the test's own wineserver (and with it every Windows process it started) and
its Xvfb, by their id."""
import fcntl
import os
import shutil
import subprocess
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from processes import end  # noqa: E402
from xdisplay import start_xvfb  # noqa: E402

# The folders of the template's that Wine only reads, shared with the clones through hard
# links: they are most of its 700 MB. Everything else is copied, so that nothing a test
# writes reaches the template.
SHARED = {os.path.join("drive_c", "windows", "system32"),
          os.path.join("drive_c", "windows", "syswow64"),
          os.path.join("drive_c", "windows", "Fonts")}

# Wine's own fonts (Debian: fonts-wine): "MS Sans Serif", "Tahoma", "Marlett" of the title
# bar's buttons. Debian's Wine 8 reads no font from there, only from the prefix's Fonts
# folder (and the host's through Fontconfig), so the template gets them as Windows has
# its own.
WINE_FONTS = "/usr/share/wine/fonts"


def quiet_env(prefix, **more):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "WINE"))}
    env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="winemenubuilder.exe=d",
               **more)
    return env


def make_template(template):
    """Creates the template prefix once; tests starting beside it wait on its lock."""
    os.makedirs(os.path.dirname(template), exist_ok=True)
    with open(template + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.exists(os.path.join(template, "system.reg")):
            env = quiet_env(template, DISPLAY="")
            subprocess.run(["wineboot", "--init"], env=env, check=True, timeout=120,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "--wait"], env=env, check=True, timeout=60)
            fonts = os.path.join(template, "drive_c", "windows", "Fonts")
            os.makedirs(fonts, exist_ok=True)
            for name in os.listdir(WINE_FONTS):
                shutil.copy2(os.path.join(WINE_FONTS, name), fonts)


def clone(template, prefix):
    shutil.rmtree(prefix, ignore_errors=True)
    for root, dirs, files in os.walk(template):
        relative = os.path.relpath(root, template)
        os.makedirs(os.path.join(prefix, relative), exist_ok=True)
        link = any(relative == s or relative.startswith(s + os.sep) for s in SHARED)
        for name in dirs + files:
            source, target = os.path.join(root, name), os.path.join(prefix, relative, name)
            if os.path.islink(source):
                os.symlink(os.readlink(source), target)
                if name in dirs:
                    dirs.remove(name)
            elif name in files:
                (os.link if link else shutil.copy2)(source, target)


class Session:
    """Xvfb and a fresh prefix; LANG pins the Windows user locale (Wine follows it)."""

    def __init__(self, template, prefix, lang, locales, dpi=None):
        make_template(template)
        clone(template, prefix)
        self.xvfb, display = start_xvfb()
        self.env = quiet_env(prefix, DISPLAY=display, LANG=lang, LC_ALL=lang, LOCPATH=locales)
        # No window manager runs: Wine is told so, rather than waiting two seconds on
        # every window it hides for one to answer.
        self.wine("reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/d", "N",
                  "/f")
        if dpi:
            self.wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t",
                      "REG_DWORD", "/d", str(dpi), "/f")

    def wine(self, *args, timeout=60):
        return subprocess.run(["wine", *args], env=self.env, timeout=timeout,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode

    def run_driver(self, args, screenshot_prefix=None, timeout=60):
        """Runs the window driver under Wine, passing its lines through and taking the
        screenshots it asks for; its exit code, or None when it ran out of time."""
        driver = subprocess.Popen(["wine", *args], env=self.env, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        # Out of time, every process of the prefix goes, so that none holds the pipe open.
        timer = threading.Timer(timeout, lambda: (driver.kill(), self.kill_wine()))
        timer.start()
        try:
            for raw in driver.stdout:
                line = raw.decode("utf-8", "replace").rstrip("\r\n")
                if line.startswith("screenshot "):
                    if screenshot_prefix:
                        path = f"{screenshot_prefix}-{line.split()[1]}.png"
                        subprocess.run(["import", "-window", "root", path], env=self.env,
                                       timeout=20)
                        print(f"     screenshot {path}", flush=True)
                    driver.stdin.write(b"\n")
                    driver.stdin.flush()
                elif line.startswith(("xset ", "xdotool ")):
                    # What only the X server does: its auto-repeat of a key held down.
                    subprocess.run(line.split(), env=self.env, timeout=20,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    driver.stdin.write(b"\n")
                    driver.stdin.flush()
                else:
                    print(line, flush=True)
            driver.wait()
        finally:
            timed_out = not timer.is_alive() and driver.returncode in (None, -9)
            timer.cancel()
            end(driver)
        if timed_out:
            print(f"FAIL the driver did not finish within {timeout} s", flush=True)
            return None
        return driver.returncode

    def kill_wine(self):
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=30)

    def close(self):
        self.kill_wine()
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=30)
        end(self.xvfb)


def windows_path(path):
    """A Linux path as Wine's drive Z: names it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")
