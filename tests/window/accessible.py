"""What a Tetrolin program shows, read through the accessibility interface (AT-SPI)."""
import importlib


def atspi():
    # Imported on first use: importing it asks the session bus for the accessibility bus,
    # which must be there by then.
    return importlib.import_module("pyatspi")


class Program:
    """One running program, found on the accessibility bus by its name."""

    def __init__(self, name):
        self.name = name

    def application(self):
        for app in atspi().Registry.getDesktop(0):
            if app is not None and app.name == self.name:
                return app
        return None

    def frames(self):
        app = self.application()
        # A window closing as it is read leaves no child at its place.
        found = [app.getChildAtIndex(i) for i in range(app.childCount)] if app else []
        return [frame for frame in found if frame is not None]

    def main_frame(self):
        return next((f for f in self.frames() if f.name == "Form1"), None)

    def dialog(self):
        """The caption and text of the program's window other than the main one, if any."""
        for frame in self.frames():
            if frame.name != "Form1":
                for i in range(frame.childCount):
                    child = frame.getChildAtIndex(i)
                    if child is not None and child.getRoleName() == "label" and child.name:
                        return frame.name, child.name
        return None

    def dialog_text(self):
        shown = self.dialog()
        return shown[1] if shown else None

    def dialog_button(self):
        """The push button of the program's window other than the main one, if any."""
        def find(node):
            if node is None:
                return None
            if node.getRoleName() == "push button":
                return node
            return next((b for b in (find(node.getChildAtIndex(i))
                                     for i in range(node.childCount)) if b), None)
        return next((find(f) for f in self.frames() if f.name != "Form1"), None)

    def controls(self, role):
        frame = self.main_frame()
        return [c for c in (frame.getChildAtIndex(i) for i in range(frame.childCount))
                if c.getRoleName() == role]

    def focused(self, role, index):
        return self.controls(role)[index].getState().contains(atspi().STATE_FOCUSED)

    def results(self):
        # The window reads top to bottom, and lblX1 to lblX4 are its last four labels.
        return [label.name for label in self.controls("label")[-4:]]

    def edit_text(self, index):
        return self.controls("text")[index].queryText().getText(0, -1)
