"""The main window as designed and the built-in systems, as the build writes them from the
form's one definition (tests/FormData.cpp) into the file that TETROLIN_FORM_DATA names."""
import json
import os
import struct


def _data():
    with open(os.environ["TETROLIN_FORM_DATA"], encoding="utf-8") as data:
        return json.load(data)


def _double(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


class Form:
    """The window of the build A or B: its frame, its controls by name, its system."""

    def __init__(self, build):
        data = _data()[build]
        self.definition = data["form"]
        self.controls = {c["name"]: c for c in self.definition["controls"]}
        self.coefficients = [[_double(v) for v in row] for row in data["coefficients"]]
        self.right_sides = [_double(v) for v in data["rightSides"]]

    def frame(self):
        """The outer frame, title bar included: x, y, width, height."""
        f = self.definition
        return f["left"], f["top"], f["width"], f["height"]

    def bounds(self, name):
        """A control's place in the client area: x, y, width, height."""
        c = self.controls[name]
        return c["left"], c["top"], c["width"], c["height"]

    def centre(self, name):
        """The pixel in the middle of a control, where a click on it lands."""
        x, y, width, height = self.bounds(name)
        return x + width // 2, y + height // 2

    def text(self, name):
        return self.controls[name]["text"]
