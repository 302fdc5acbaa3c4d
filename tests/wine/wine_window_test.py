#!/usr/bin/python3
"""One Tetrolin program in its real window under Wine, on an Xvfb and in a Wine prefix of
the test's own, driven by the Win32 window driver (WindowDriver.cpp).

    wine_window_test.py check|scaled DRIVER.exe PROGRAM.exe A|B LANG SEPARATOR BUILD_DIR NAME
                        [DPI]
    wine_window_test.py field DRIVER.exe PROGRAM.exe A|B LANG SEPARATOR BUILD_DIR NAME

LANG pins the Windows user locale, and SEPARATOR is its decimal separator. The prefix is
BUILD_DIR/wine-gui.NAME, the screenshots BUILD_DIR/NAME-*.png. "field" measures what a
long text in Edit1 costs.
"""
import os
import sys

from winedesk import Session, windows_path

HERE = os.path.dirname(os.path.abspath(__file__))
FIGURES = os.path.join(HERE, "..", "data", "window_figures.txt")

mode, driver, program, system, lang, separator, build, name = sys.argv[1:9]
dpi = sys.argv[9] if len(sys.argv) > 9 else None
session = Session(os.path.join(build, "wine-gui"), os.path.join(build, f"wine-gui.{name}"), lang,
                  os.path.join(build, "wine-locales"), dpi)
try:
    if mode == "field":
        # A measurement: Wine's field takes seconds at a hundred thousand characters.
        code = session.run_driver([driver, mode, windows_path(program), system, separator,
                                   windows_path(FIGURES)], timeout=900)
    else:
        code = session.run_driver([driver, mode, windows_path(program), system, separator,
                                   windows_path(FIGURES)], os.path.join(build, name))
finally:
    session.close()
sys.exit(0 if code == 0 else 1)
