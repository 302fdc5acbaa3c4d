#!/usr/bin/python3
"""One Tetrolin program in its real window under Wine, on an Xvfb and in a Wine prefix of
the test's own, driven by the Win32 window driver (WindowDriver.cpp).

    wine_window_test.py check|scaled DRIVER.exe PROGRAM.exe A|B LANG SEPARATOR BUILD_DIR NAME
                        [DPI]
    wine_window_test.py field DRIVER.exe PROGRAM.exe A|B LANG SEPARATOR BUILD_DIR NAME
    wine_window_test.py fulldisk DRIVER.exe SETUP.exe - LANG SEPARATOR BUILD_DIR NAME

LANG pins the Windows user locale, and SEPARATOR is its decimal separator. The prefix is
BUILD_DIR/wine-gui.NAME, the screenshots BUILD_DIR/NAME-*.png. "field" measures what a
long text in Edit1 costs. "fulldisk" installs into a drive T: of the prefix's own, a tmpfs
of 8 MiB that the driver fills: only root mounts one, so where the mount fails the test is
skipped (exit code 77).
"""
import os
import subprocess
import sys

from winedesk import Session, windows_path

HERE = os.path.dirname(os.path.abspath(__file__))
FIGURES = os.path.join(HERE, "..", "data", "window_figures.txt")

mode, driver, program, system, lang, separator, build, name = sys.argv[1:9]
dpi = sys.argv[9] if len(sys.argv) > 9 else None
disk = None
if mode == "fulldisk":
    disk = os.path.join(build, f"{name}.disk")
    os.makedirs(disk, exist_ok=True)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=8m", "tmpfs", disk],
                             capture_output=True, text=True, timeout=30)
    if os.geteuid() != 0 or mounted.returncode != 0:
        print(f"SKIP no tmpfs: only root mounts one ({mounted.stderr.strip()})", flush=True)
        sys.exit(77)


def run():
    session = Session(os.path.join(build, "wine-gui"), os.path.join(build, f"wine-gui.{name}"),
                      lang, os.path.join(build, "wine-locales"), dpi)
    try:
        if disk:
            os.symlink(os.path.abspath(disk),
                       os.path.join(build, f"wine-gui.{name}", "dosdevices", "t:"))
            return session.run_driver([driver, mode, windows_path(program), "T:", separator,
                                       windows_path(FIGURES)], timeout=300)
        if mode == "field":
            # A measurement: Wine's field takes seconds at a hundred thousand characters.
            return session.run_driver([driver, mode, windows_path(program), system, separator,
                                       windows_path(FIGURES)], timeout=900)
        return session.run_driver([driver, mode, windows_path(program), system, separator,
                                   windows_path(FIGURES)], os.path.join(build, name))
    finally:
        session.close()


try:
    code = run()
finally:
    if disk:
        subprocess.run(["umount", disk], timeout=30)
sys.exit(0 if code == 0 else 1)
