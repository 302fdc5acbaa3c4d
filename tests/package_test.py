#!/usr/bin/python3
"""Builds the Debian package from a build tree, unpacks it into a scratch folder (no root
needed), checks where every file stands and that each validates, that it depends on the
Qt libraries of its architecture's Debian, and starts the unpacked TetrolinA in a private X
server (a cross-built one under the emulator in TETROLIN_EMULATOR).

    package_test.py BUILD_DIR VERSION [ARCHITECTURE]

ARCHITECTURE is the Debian one the package is built for; this machine's when left out.
"""
import os
import signal
import struct
import subprocess
import sys
import tempfile

import Xlib.display
import Xlib.X

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "window"))
from checks import check, failures, finish, wait_for  # noqa: E402
from processes import command  # noqa: E402
from xdisplay import start_xvfb  # noqa: E402

BUILD, VERSION = sys.argv[1], sys.argv[2]
SIZES = [16, 24, 32, 48, 64, 128, 256]
METAINFO = "usr/share/metainfo/invalid.tetrolin.Tetrolin.metainfo.xml"
EXPECTED = sorted(
    ["usr/bin/TetrolinA", "usr/bin/TetrolinB",
     "usr/share/applications/TetrolinA.desktop", "usr/share/applications/TetrolinB.desktop",
     "usr/share/icons/hicolor/scalable/apps/tetrolin.svg",
     "usr/share/man/man1/TetrolinA.1.gz", "usr/share/man/man1/TetrolinB.1.gz",
     "usr/share/doc/tetrolin/copyright", "usr/share/doc/tetrolin/changelog.gz", METAINFO]
    + [f"usr/share/icons/hicolor/{s}x{s}/apps/tetrolin.png" for s in SIZES])


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def window_icon(name, window):
    """The window's _NET_WM_ICON: width, height, then the ARGB pixels row by row."""
    x = Xlib.display.Display(name)
    try:
        icon = x.create_resource_object("window", window).get_full_property(
            x.intern_atom("_NET_WM_ICON"), Xlib.X.AnyPropertyType)
        return list(icon.value) if icon else []
    finally:
        x.close()


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    return struct.unpack(">II", header[16:24]) if header[:8] == b"\x89PNG\r\n\x1a\n" else None


ARCHITECTURE = (sys.argv[3] if len(sys.argv) > 3
                else run("dpkg", "--print-architecture").stdout.strip())
# The libraries the programs link, each by its package: Qt's and the C++ run-time's.
LINKED = ["libqt6core6", "libqt6gui6", "libqt6widgets6", "libstdc++6", "libc6"]

scratch = tempfile.mkdtemp(prefix="tetrolin-package-")
made = run("cpack", "-G", "DEB", "--config", os.path.join(BUILD, "CPackConfig.cmake"),
           "-B", os.path.join(scratch, "out"))
check(made.returncode == 0, "cpack makes the package" + ("" if made.returncode == 0 else
                                                          ": " + made.stdout + made.stderr))
deb = os.path.join(scratch, "out", f"tetrolin_{VERSION}_{ARCHITECTURE}.deb")
out = os.path.join(scratch, "out")
debs = sorted(n for n in os.listdir(out) if n.endswith(".deb")) if os.path.isdir(out) else []
check(debs == [os.path.basename(deb)], f"one package named {os.path.basename(deb)}: {debs}")
if failures:
    sys.exit(1)

root = os.path.join(scratch, "root")
run("dpkg-deb", "-x", deb, root)
files = sorted(os.path.relpath(os.path.join(d, f), root)
               for d, _, names in os.walk(root) for f in names)
check(files == EXPECTED, "every file where its convention puts it: "
      + str(sorted(set(files) ^ set(EXPECTED))))
control = dict(line.split(": ", 1) for line in run(
    "dpkg-deb", "-f", deb, "Package", "Version", "Architecture", "Depends").stdout.splitlines())
check([control.get(f) for f in ("Package", "Version", "Architecture")]
      == ["tetrolin", VERSION, ARCHITECTURE],
      f"the control file names the package, its version and {ARCHITECTURE}: {control}")
# Each dependency is a package name, a version bound maybe, and alternatives after "|".
depends = {alternative.split()[0] for dependency in control.get("Depends", "").split(",")
           for alternative in dependency.split("|") if alternative.strip()}
check(all(package in depends for package in LINKED),
      f"the linked libraries' packages are dependencies: {sorted(depends)}")

for size in SIZES:
    path = os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/tetrolin.png")
    if os.path.exists(path):
        check(png_size(path) == (size, size), f"the {size} px icon is {png_size(path)}")

for program in ("TetrolinA", "TetrolinB"):
    entry = os.path.join(root, f"usr/share/applications/{program}.desktop")
    if not os.path.exists(entry):
        continue
    valid = run("desktop-file-validate", entry)
    check(valid.returncode == 0 and not valid.stdout,
          f"{program}.desktop validates: {valid.stdout}")
    lines = open(entry, encoding="utf-8").read().splitlines()
    check("Icon=tetrolin" in lines and f"Exec={program}" in lines, f"{program}.desktop: icon, exec")
    check(any(line.startswith("Name[ru]=") for line in lines)
          and any(line.startswith("Comment[ru]=") for line in lines), f"{program}.desktop: Russian")

valid = run("appstreamcli", "validate", "--no-net", os.path.join(root, METAINFO))
check(valid.returncode == 0, "the metainfo validates: " + valid.stdout)
metainfo = open(os.path.join(root, METAINFO), encoding="utf-8").read()
check(all(f">{p}.desktop</launchable>" in metainfo for p in ("TetrolinA", "TetrolinB")),
      "the metainfo launches both desktop entries")

# The unpacked program opens its window, with the 32 by 32 window icon built into it.
xvfb, display = start_xvfb()
runtime = os.path.join(scratch, "runtime")
os.mkdir(runtime, 0o700)
env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
env.update(DISPLAY=display, LC_ALL="C.UTF-8", XDG_RUNTIME_DIR=runtime)
program = subprocess.Popen(command(os.path.join(root, "usr/bin/TetrolinA")), env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    window = wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--name", "^Form1$",
                                  env=env).stdout.split())
    check(bool(window), "the unpacked TetrolinA shows its window")
    if window:
        icon = window_icon(display, int(window[0]))
        check(icon[:2] == [32, 32], f"the window carries a 32 by 32 icon: {icon[:2]}")
        # ARGB pixels; the fully transparent ones are the mask, not a colour.
        colours = {pixel for pixel in icon[2:] if pixel >> 24}
        check(0 < len(colours) <= 16, f"the window icon has at most 16 colours: {len(colours)}")
finally:
    for process in (program, xvfb):
        process.send_signal(signal.SIGTERM)
        process.wait()
    run("rm", "-rf", scratch)

finish()
