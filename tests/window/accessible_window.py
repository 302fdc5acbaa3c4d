"""What a program's main window shows, read through the accessibility interface (AT-SPI)."""
import pyatspi


class AccessibleWindow:
    def __init__(self, program_name, caption="Form1"):
        self.program_name = program_name
        self.caption = caption

    def application(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == self.program_name:
                return app
        return None

    def frames(self, app):
        return [app.getChildAtIndex(i) for i in range(app.childCount)] if app else []

    def main_frame(self):
        return next((f for f in self.frames(self.application()) if f.name == self.caption), None)

    def controls(self, role):
        frame = self.main_frame()
        return [c for c in (frame.getChildAtIndex(i) for i in range(frame.childCount))
                if c.getRoleName() == role]

    def results(self):
        # The labels in the order the form creates them: Label1 to Label5, then lblX1 to lblX4.
        return [label.name for label in self.controls("label")[5:9]]

    def edit_text(self, index):
        text = self.controls("text")[index].queryText()
        return text.getText(0, -1)
