#!/usr/bin/python3
"""A blind student's path through one program, with Orca speaking: Tab round the form,
each command, a message box and an error box opened and closed; what Orca says is read
from its debug output and checked.

    dbus-run-session -- /usr/bin/python3 reader_test.py qt PROGRAM A|B TRANSCRIPT
    dbus-run-session -- /usr/bin/python3 reader_test.py chromium|firefox PAGE A|B TRANSCRIPT

The program runs under C.UTF-8 and the page under the browser language en-US, so that the
fields' defaults are numbers; Orca speaks English. Its debug output is kept in TRANSCRIPT.
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "window"))
from checks import check, finish  # noqa: E402
from desktop import Desktop  # noqa: E402
from processes import command, descendants, end, end_pid  # noqa: E402
from screen_reader import Orca  # noqa: E402
from window_figures import figures  # noqa: E402

ENGINE, TARGET, SYSTEM, TRANSCRIPT = sys.argv[1:5]
TITLE = "Tetrolin" + SYSTEM.lower()
GAUSS = "Решение методом Гаусса"
SEIDEL = "Решение методом Зейделя"
ITERATION = "Решение методом простой итерации"
EDIT1 = "Точность вычислений по Зейделю(от 0 до 1)"
EDIT2 = "Точность вычислений методом итераций(от 0 до 1)"
EDIT3 = "Количество итераций"


def start_program(env, home):
    if ENGINE == "qt":
        return subprocess.Popen(command(TARGET), env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    url = "file://" + os.path.abspath(TARGET)
    if ENGINE == "chromium":
        args = [os.environ.get("TETROLIN_CHROMIUM", "chromium"), "--no-first-run",
                "--no-default-browser-check", "--force-renderer-accessibility",
                "--lang=en-US", "--user-data-dir=" + os.path.join(home, "profile"),
                "--window-size=1000,740"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        return subprocess.Popen(args + [url], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    profile = os.path.join(home, "firefox")
    os.makedirs(profile)
    prefs = {"browser.aboutwelcome.enabled": "false",
             "browser.startup.homepage_override.mstone": '"ignore"',
             "browser.shell.checkDefaultBrowser": "false",
             "datareporting.policy.dataSubmissionEnabled": "false",
             "toolkit.telemetry.reportingpolicy.firstRun": "false",
             "intl.accept_languages": '"en-US"'}
    with open(os.path.join(profile, "user.js"), "w") as user:
        user.writelines(f'user_pref("{k}", {v});\n' for k, v in prefs.items())
    # Firefox serves screen readers once the desktop says that one may be there.
    firefox = os.environ.get("TETROLIN_FIREFOX", "firefox-esr")
    return subprocess.Popen([firefox, "--no-remote", "--new-instance", "--profile", profile, url],
                            env=dict(env, GNOME_ACCESSIBILITY="1"), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def stop_program(program):
    # A browser's helpers end with it, or here, by their ids.
    helpers = descendants(program.pid)
    end(program)
    for pid in reversed(helpers):
        end_pid(pid)


def main(desktop, orca):
    def key(*keys, quiet=2.0, expect=None):
        """What Orca says after `keys`, once it has said what `expect` looks for (by a
        deadline; a busy machine delays speech) and then been quiet for a while: a text
        said twice comes close after the first."""
        mark = orca.mark()
        for k in keys:
            if k.startswith("type:"):
                subprocess.run(["xdotool", "type", "--delay", "50", k[5:]], env=desktop.env,
                               timeout=30)
            else:
                subprocess.run(["xdotool", "key", "--delay", "100", k], env=desktop.env,
                               timeout=30)
        if expect:
            orca.wait_for(expect, 30, mark)
        said = orca.settled(mark, quiet=quiet)
        print(f"  {' '.join(keys)}: {said}", flush=True)
        return said

    def saying(text):
        return lambda said: any(text in utterance for utterance in said)

    def focus_mode():
        """In a page Orca takes letters for its own commands unless it is in focus mode,
        which it enters by itself as a field takes the focus, but not always on a busy
        machine: Orca+A switches between the modes, and says which one it is in."""
        if ENGINE == "qt":
            return
        either = lambda said: any(m in s for s in said for m in ("Focus mode", "Browse mode"))
        if not any("Focus mode" in s for s in key("Insert+a", expect=either)):
            key("Insert+a", expect=saying("Focus mode"))

    def said_once(said, text):
        return sum(text in utterance for utterance in said) == 1

    def results_once(said, command):
        """The four results of `command`, read in one utterance, in their order."""
        expected = figures(SYSTEM, ".", command)
        holding = [u for u in said if "x1 = " in u]
        at = [holding[0].find(f) for f in expected] if len(holding) == 1 else []
        return len(holding) == 1 and -1 not in at and at == sorted(at)

    # The program is up when its first button has the focus; Orca names it in the window,
    # and in a page once it has loaded.
    up = "Finished loading" if ENGINE != "qt" else GAUSS
    check(orca.wait_for(lambda said: any(up in s for s in said), 60),
          f"Orca reads the {ENGINE} window as it opens")
    orca.settled(0, quiet=2.0, seconds=30)

    said = key("Return", expect=saying("x1 = "))
    check(results_once(said, "gauss"), "after Gauss the four results are read once, in order")

    # Tab goes round the form in its order, each control named by its prompt.
    for name in [SEIDEL, EDIT1, ITERATION, EDIT2, EDIT3, GAUSS, SEIDEL]:
        said = key("Tab", expect=saying(name))
        check(any(name in s for s in said), f"Tab reaches {name[:30]}")
    said = key("Return", expect=saying("x1 = "))
    check(results_once(said, "seidel"), "after Seidel the four results are read once, in order")

    # A message: too few iterations.
    for name in [EDIT1, ITERATION, EDIT2, EDIT3]:
        key("Tab", expect=saying(name))
    focus_mode()
    key("ctrl+a", "type:1")
    for name in [EDIT2, ITERATION]:
        key("shift+Tab", expect=saying(name))
    said = key("Return", expect=saying("точность не достигнута"))
    message = [s for s in said if "точность не достигнута" in s]
    check(len(message) == 1 and any(TITLE in s for s in said),
          f"the message box is read once, with its caption: {said}")
    check(not any("x1 = " in s for s in said), "no result is read with the message box")
    said = key("Return", expect=saying(ITERATION))
    check(any(ITERATION in s for s in said), "closed, the focus is back on the button")

    # An error: a precision that is no number, in English.
    error = "'x' is not a valid floating point value"
    key("Tab", expect=saying(EDIT2))
    focus_mode()
    key("ctrl+a", "type:x")
    key("shift+Tab", expect=saying(ITERATION))
    said = key("Return", expect=saying(error))
    check(said_once(said, error) and any(TITLE in s for s in said),
          f"the error box is read once, with its caption: {said}")
    said = key("Escape", expect=saying(ITERATION))
    check(any(ITERATION in s for s in said), "closed by Esc, the focus is back on the button")

    # Nothing said is a command's result but after a command.
    said = key("Tab")
    check(not any("x1 = " in s for s in said), "moving on reads no result again")

    if ENGINE != "qt":
        # A page is read line by line from its top, as it stands on the screen; from a
        # button, where Orca browses the page rather than the field's text.
        key("shift+Tab")
        read = key("ctrl+Home")
        for _ in range(19):
            read += key("Down", quiet=1.0)
        shown = figures(SYSTEM, ".", "seidel")
        order = ["Система уравнений", "*x1", GAUSS, SEIDEL, EDIT1, ITERATION, EDIT2,
                 EDIT3, shown[0], shown[3], "Font: DejaVu"]
        first = [next((i for i, s in enumerate(read) if text in s), -1) for text in order]
        check(-1 not in first and first == sorted(first),
              f"the page reads top to bottom: {list(zip(order, first))}")


with tempfile.TemporaryDirectory(prefix="tetrolin-reader-") as home:
    locale = "C.UTF-8"
    with Desktop(locale, characters="1x") as desktop:
        orca = Orca(desktop.env, home, TRANSCRIPT).start()
        try:
            program = start_program(desktop.env, home)
            try:
                main(desktop, orca)
            finally:
                stop_program(program)
        finally:
            orca.stop()
finish()
