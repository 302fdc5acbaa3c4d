#!/usr/bin/python3
"""A Windows test program that opens windows, under Wine on an Xvfb and in a Wine prefix of
its own: its lines passed through, its exit code the test's.

    on_a_display.py PROGRAM.exe BUILD_DIR NAME
"""
import os
import sys

from winedesk import Session

program, build, name = sys.argv[1:4]
session = Session(os.path.join(build, "wine-gui"), os.path.join(build, f"wine-gui.{name}"),
                  "en_US.UTF-8", os.path.join(build, "wine-locales"))
try:
    code = session.run_driver([program])
finally:
    session.close()
sys.exit(0 if code == 0 else 1)
