#!/usr/bin/python3
"""A monkey in a real window: for a while, random clicks on the three buttons, random texts
typed and pasted into the three fields, Tab, Enter, Space and Esc, the dialogs answered.

    dbus-run-session -- /usr/bin/python3 monkey_test.py PROGRAM A|B LOCALE SEPARATOR LOGDIR
        [--seconds 30 | --actions N] [--seed N]

The seed is printed; --seed, or TETROLIN_MONKEY_SEED in the environment, replays a run;
with --actions it runs that many actions, however long they take, so that a replay on a
slower machine still reaches the action where a run failed.
Every action and what the labels showed after it go to LOGDIR/actions.log, the seed and
the answer times to LOGDIR/summary.txt.
It fails on a crash, on a sanitizer report (written to LOGDIR), on an event the window
leaves unanswered for 2 s, on a change of the keyboard mapping (see Desktop's
characters), and when the result labels show anything but their start-up
texts or the figures of the last command that succeeded, worked out by window_model.py.
How fast the window answered is printed, not judged.
"""
import argparse
import glob
import os
import random
import shutil
import statistics
import subprocess
import sys
import time

from accessible import Program
from checks import wait_for
from desktop import Desktop
from form import Form
from ping import Pinger
from processes import command, end, exit_code
from window_model import WindowModel

START = ["lblX1", "lblX2", "lblX3", "lblX4"]
HANG = 2.0  # seconds an event may stay unanswered
# The buttons of the three commands and the three fields, by their names in the form.
BUTTONS = {"gauss": "Button1", "seidel": "Button2", "iteration": "Button3"}
EDITS = ["Edit1", "Edit2", "Edit3"]
KEYS = ["Tab", "shift+Tab", "Return", "KP_Enter", "space", "Escape", "BackSpace", "Delete",
        "Home", "End", "ctrl+a", "ctrl+z"]
ANSWERS = ["Return", "Escape", "space", "KP_Enter"]


def arguments():
    parser = argparse.ArgumentParser()
    for name in ("program", "build", "locale", "separator", "logdir"):
        parser.add_argument(name)
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--actions", type=int)
    parser.add_argument("--seed", type=int,
                        default=int(os.environ.get("TETROLIN_MONKEY_SEED")
                                    or random.SystemRandom().randrange(2 ** 32)))
    return parser.parse_args()


class Texts:
    """Random field texts: mostly pieces of numbers, now and then a valid one."""

    def __init__(self, rng, separator):
        self.rng = rng
        other = "," if separator == "." else "."
        self.pieces = ["0", "1", "5", "9", "00", "123", separator, separator, other, "-", "+",
                       "e", "E", "e-", "E+", "e5", "e-3", "e400", "e5000", "$", "0x", "x", "X",
                       "A", "f", "FF", " ", "  ", "\u0436", "\u0416", "\u0446\u0438\u0444\u0440\u0430",
                       "\u066b", "\u00a0"]
        self.valid = [f"0{separator}5", f"{separator}25", "1e-3", "1E-7", "+5e-1", "3",
                      f" 0{separator}001 ", "1e300", "0", "-1", f"1{separator}5e-12", "2e",
                      "1000", "$3E8", "0x10", " 25", "x1F", "2", "-7", "2147483647", "$FFFFFFFF"]

    def typed(self):
        """Every character that short() and number() can give, for the display's keymap."""
        return "".join(self.pieces + self.valid)

    def number(self):
        return self.rng.choice(self.valid)

    def short(self):
        if self.rng.random() < 0.3:
            return self.number()
        return "".join(self.rng.choice(self.pieces) for _ in range(self.rng.randint(0, 8)))

    def long(self):
        """For pasting: long runs of digits, blanks and letters, now and then several lines."""
        kind = self.rng.randrange(4)
        if kind == 0:
            return "".join(self.rng.choice("0123456789") for _ in range(self.rng.randint(300, 20000)))
        if kind == 1:
            return "0" + self.rng.choice(".,") + "0" * self.rng.randint(300, 5000) + "1"
        if kind == 2:
            return "\n".join(self.short() for _ in range(self.rng.randint(2, 4)))
        return self.short() * self.rng.randint(50, 500) + "\t"


class Monkey:
    def __init__(self, args, desktop, rng):
        self.args, self.rng, self.desktop = args, rng, desktop
        self.tools_env = dict(desktop.env, LC_ALL="C.UTF-8")  # xdotool reads UTF-8 texts
        self.texts = Texts(rng, args.separator)
        self.model = WindowModel(args.build, args.separator)
        self.form = Form(args.build)
        self.reader = Program(os.path.basename(args.program))
        self.pinger = Pinger(desktop.display)
        self.failures, self.answers, self.clipboards = [], [], []
        self.expected = START
        self.solves = 0
        self.clicks = {command: [0, 0] for command in BUTTONS}  # solved, run
        self.summary = [f"{os.path.basename(args.program)} under {args.locale}, seed {args.seed}"]
        self.log = open(os.path.join(args.logdir, "actions.log"), "w", encoding="utf-8")
        sanitizers = dict(
            ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + f":log_path={args.logdir}/asan",
            UBSAN_OPTIONS=os.environ.get("UBSAN_OPTIONS", "") + f":log_path={args.logdir}/ubsan")
        self.program = subprocess.Popen(command(args.program), env=dict(desktop.env, **sanitizers),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def fail(self, what):
        print("FAIL " + what, flush=True)
        print("FAIL " + what, file=self.log, flush=True)
        if not self.failures:
            self.run("import", "-window", "root", os.path.join(self.args.logdir, "failure.png"))
        self.failures.append(what)

    def run(self, *args, stdin=None):
        return subprocess.run(args, capture_output=True, text=True, env=self.tools_env,
                              input=stdin, timeout=60).stdout

    def point(self, control):
        """A random pixel inside the control named `control`, off its border."""
        left, top, width, height = self.form.bounds(control)
        return (left + self.rng.randint(2, width - 3), top + self.rng.randint(2, height - 3))

    def click(self, control, button=1):
        x, y = self.point(control)
        self.run("xdotool", "mousemove", "--window", str(self.window), str(x), str(y), "click",
                     str(button))

    def dialogs(self):
        return [w for w in self.pinger.windows_of(self.program.pid) if w != self.window]

    def answered(self, what):
        """Waits for the window to answer everything sent so far; False after a hang."""
        # A click on a window without the focus is held by the window manager's grab until
        # it lets the click through: only then can the program see it.
        if not wait_for(self.pinger.buttons_released, HANG):
            self.fail(f"a mouse button still held {HANG} s after {what}")
            return False
        seconds = self.pinger.ping(self.window, HANG)
        if seconds is None:
            self.fail(f"no answer within {HANG} s after {what}")
            return False
        self.answers.append(seconds)
        if self.pinger.keymap_changes:
            self.fail(f"the keyboard mapping changed after {what}, and a click sent meanwhile "
                      f"can be lost: a character typed lacks a key")
            self.pinger.keymap_changes = 0
        return True

    def set_clipboard(self, text, selection):
        # xclip stays in the foreground (-quiet) and owns the selection until the next one
        # takes it over; each is ended by its id at the end.
        clip = subprocess.Popen(["xclip", "-quiet", "-selection", selection], env=self.tools_env,
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        clip.stdin.write(text.encode())
        clip.stdin.close()
        self.clipboards.append(clip)
        # Pasted once xclip has taken the selection, which it does after reading the text.
        if not wait_for(lambda: self.run("xclip", "-o", "-selection", selection) == text, 10):
            self.fail(f"xclip did not take the {selection} selection")

    def step(self):
        """One random action; returns the command it clicked, if any, and what it did."""
        rng = self.rng
        kind = rng.choices(["button", "fill", "type", "paste", "key", "answer"],
                           [20, 15, 20, 15, 20, 10])[0]
        edit = rng.randrange(3)
        select_all = rng.random() < 0.6
        answer = rng.choice(ANSWERS) if rng.random() < 0.6 else None
        if answer and kind not in ("key", "answer") and self.dialogs():
            # Now and then a dialog is answered before the main window is used again.
            self.run("xdotool", "key", answer)
            self.answered(f"answering a dialog with {answer}")
        if kind == "button":
            command = rng.choice(list(BUTTONS))
            self.click(BUTTONS[command])
            return command, f"a click on {command}"
        if kind in ("fill", "type"):
            text = self.texts.number() if kind == "fill" else self.texts.short()
            if kind == "fill" or rng.random() < 0.8:
                self.click(EDITS[edit])
            if kind == "fill" or select_all:
                self.run("xdotool", "key", "ctrl+a")
            self.run("xdotool", "type", "--delay", "3", "--", text)
            return None, f"typing {text!r}"
        if kind == "paste":
            text = self.texts.long() if rng.random() < 0.4 else self.texts.short()
            how = rng.choice(["ctrl+v", "shift+Insert", "middle"])
            self.set_clipboard(text, "primary" if how == "middle" else "clipboard")
            if how == "middle":
                self.click(EDITS[edit], button=2)
            else:
                self.click(EDITS[edit])
                if select_all:
                    self.run("xdotool", "key", "ctrl+a")
                self.run("xdotool", "key", how)
            return None, f"pasting {len(text)} characters ({text[:30]!r}) by {how}"
        key = rng.choice(KEYS)
        if kind == "answer" and self.dialogs():
            key = rng.choice(ANSWERS)
            kind = "answering a dialog with"
        self.run("xdotool", "key", key)
        return None, f"{kind} {key}"

    def edits(self):
        return [self.reader.edit_text(i) for i in range(3)]

    def judge(self, command, dialog_before, what):
        """The labels after one action: unchanged, or the figures of a command that could
        have run with the texts now in the fields. A click with no dialog in the way runs
        its command: it shows the figures the model works out, or a dialog."""
        shown = self.reader.results()
        print(f"{what}: {shown}, dialogs {self.dialogs()}", file=self.log)
        if command and not dialog_before:
            edits = self.edits()
            predicted = self.model.outcome(command, edits)
            self.clicks[command][0] += bool(predicted)
            self.clicks[command][1] += 1
            if predicted and shown != predicted:
                self.fail(f"after {what} with {edits!r}: {shown} instead of {predicted}")
            if not predicted and not wait_for(self.dialogs, HANG):
                self.fail(f"after {what} with {edits!r}: no message and no error box")
        if shown != self.expected:
            edits = self.edits()
            possible = [self.model.outcome(c, edits) for c in BUTTONS]
            if shown not in possible:
                self.fail(f"after {what}: {shown}, neither the earlier {self.expected} nor a "
                          f"solve of {edits!r}: {possible}")
            self.expected = shown
            self.solves += 1

    def close_dialogs(self):
        deadline = time.monotonic() + 10
        while self.dialogs() and time.monotonic() < deadline:
            self.run("xdotool", "windowactivate", "--sync", str(self.dialogs()[0]))
            self.run("xdotool", "key", "Escape")
            self.answered("an Escape to close a dialog")
        if self.dialogs():
            self.fail("a dialog would not close")

    def sanitizer_reports(self):
        return sorted(glob.glob(os.path.join(self.args.logdir, "*san.*")))

    def main(self):
        window = wait_for(lambda: self.run("xdotool", "search", "--onlyvisible", "--pid",
                                           str(self.program.pid), "--name", "^Form1$").split())
        if not window:
            self.fail("the window did not appear")
            return
        self.window = int(window[0])
        wait_for(self.reader.main_frame)
        steps, started = 0, time.monotonic()

        def going():
            if self.args.actions is not None:
                return steps < self.args.actions
            return time.monotonic() - started < self.args.seconds

        while going() and not self.failures:
            dialog_before = bool(self.dialogs())
            command, what = self.step()
            steps += 1
            if self.program.poll() is not None:
                self.fail(f"the program ended with {self.program.returncode} after {what}")
                break
            if self.desktop.wm.poll() is not None:
                self.fail(f"the window manager ended with {self.desktop.wm.returncode} after "
                          f"{what}: see desktop.log")
                break
            if self.answered(what):
                self.judge(command, dialog_before, what)
        clicks = ", ".join(f"{c} {n} of {k}" for c, (n, k) in self.clicks.items())
        self.summary.append(f"{steps} actions in {time.monotonic() - started:.0f} s, the labels "
                            f"changed {self.solves} times; commands clicked that solved: {clicks}")
        print(self.summary[-1], flush=True)
        if self.program.poll() is None and not self.failures:
            self.close_dialogs()
            shown = self.reader.results()
            if shown != self.expected:
                self.fail(f"at the end the labels show {shown}, not {self.expected}")
            else:
                print(f"ok   at the end the labels show {shown}", flush=True)
            self.run("wmctrl", "-i", "-c", str(self.window))
            code = exit_code(self.program)
            if code != 0:
                self.fail(f"closing the window ended the program with {code}, not 0")

    def report(self):
        if self.answers:
            ordered = sorted(self.answers)
            self.summary.append(
                f"answered {len(ordered)} times: median {statistics.median(ordered) * 1000:.1f} ms,"
                f" 95th percentile {ordered[int(0.95 * (len(ordered) - 1))] * 1000:.1f} ms,"
                f" slowest {ordered[-1] * 1000:.1f} ms,"
                f" {sum(a <= 0.1 for a in ordered) * 100 / len(ordered):.1f}% within 0.1 s")
            print(self.summary[-1], flush=True)
        for path in self.sanitizer_reports():
            with open(path, errors="replace") as log:
                self.fail(f"sanitizer report {path}:\n{log.read()[:4000]}")


def main():
    args = arguments()
    if not shutil.which("xclip"):
        sys.exit("The monkey pastes with xclip: ./scripts/setup xclip")
    print(f"seed {args.seed} (replay with --seed {args.seed} or TETROLIN_MONKEY_SEED={args.seed})",
          flush=True)
    os.makedirs(args.logdir, exist_ok=True)
    for old in glob.glob(os.path.join(args.logdir, "*san.*")):
        os.remove(old)
    # Every character typed has a key from the start: xdotool then never changes the
    # keymap, which would make openbox drop a click sent at that moment.
    typed = Texts(None, args.separator).typed()
    with Desktop(args.locale, log=os.path.join(args.logdir, "desktop.log"),
                 characters=typed) as desktop:
        monkey = Monkey(args, desktop, random.Random(args.seed))
        try:
            monkey.main()
        finally:
            end(monkey.program)
            for clip in monkey.clipboards:
                end(clip)
        monkey.report()
    monkey.summary.append(f"{len(monkey.failures)} failed" if monkey.failures else "all passed")
    with open(os.path.join(args.logdir, "summary.txt"), "w") as summary:
        summary.write("\n".join(monkey.summary) + "\n")
    print(f"{monkey.summary[-1]}, seed {args.seed}", flush=True)
    sys.exit(1 if monkey.failures else 0)


if __name__ == "__main__":
    main()
