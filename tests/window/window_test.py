#!/usr/bin/python3
"""Runs one Tetrolin program in a real X window (Xvfb and openbox) and uses it as a person
would: real clicks and keys from xdotool, what it shows read back through the
accessibility interface (AT-SPI), a close as the window manager does it.

    dbus-run-session -- /usr/bin/python3 window_test.py PROGRAM A|B LOCALE SEPARATOR SCREENSHOT.png

The program runs under LOCALE, whatever the caller's, and SEPARATOR is its decimal separator.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from accessible import Program
from checks import check, finish, steady, wait_for
from desktop import Desktop
from form import Form
from processes import command, end, exit_code
from window_figures import figures
import xdisplay

PROGRAM, SYSTEM, LOCALE, SEPARATOR, SCREENSHOT = sys.argv[1:6]
FORM = Form(SYSTEM)
GAUSS = figures(SYSTEM, SEPARATOR, "gauss")
# The default precision, and the same value with the other separator, which is no number.
HALF, WRONG_HALF = ("0.5", "0,5") if SEPARATOR == "." else ("0,5", "0.5")


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, env=env, timeout=30).stdout


shown = Program(os.path.basename(PROGRAM))
application, main_frame, dialog, dialog_text = (shown.application, shown.main_frame,
                                                shown.dialog, shown.dialog_text)
focused, controls, results, edit_text = (shown.focused, shown.controls, shown.results,
                                         shown.edit_text)


def frame(window):
    return xdisplay.frame(window, env)


def screenshot(path):
    """The screen as PNG, once it has stopped changing."""
    grab = lambda: subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                                  capture_output=True, env=env, timeout=30).stdout
    subprocess.run(["convert", "-size", "1024x768", "-depth", "8", "rgb:-", path],
                   input=steady(grab), env=env, timeout=30)


def visible_window(title):
    return next(iter(run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$").split()),
                None)


def check_the_icon_name_is_the_title(window, title):
    """What a task bar or an iconified window shows: no empty name."""
    shown = run("xprop", "-id", window, "_NET_WM_ICON_NAME").strip()
    check(shown == f'_NET_WM_ICON_NAME(UTF8_STRING) = "{title}"',
          f"the window {title} has its title as its icon name: {shown}")


def click(window, x, y):
    run("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")


def type_into(window, x, y, text):
    """Clicks into the field at x, y, selects its text with Ctrl+A and types over it."""
    click(window, x, y)
    run("xdotool", "key", "ctrl+a")
    run("xdotool", "type", "--delay", "20", text)



# --- The window as a native program's: keys, screen readers, a long text in the error box.

def check_screen_readers_announce_a_frame():
    frame = main_frame()
    check(frame.getRoleName() == "frame", f"the window is announced as a frame: {frame.getRoleName()}")


def check_screen_readers_read_top_to_bottom():
    """The controls come as the window reads, top to bottom and then left to right; the
    buttons and fields among them in the tab order."""
    frame = main_frame()
    children = [frame.getChildAtIndex(i) for i in range(frame.childCount)]
    places = []
    for child in children:
        extents = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        places.append((extents.y, extents.x))
    check(places == sorted(places), f"screen readers read the window top to bottom: {places}")
    check([c.getIndexInParent() for c in children] == list(range(len(children))),
          "each control knows its place among them")
    tab = [c.getRoleName() for c in children if c.getRoleName() in ("push button", "text")]
    check(tab == ["push button", "push button", "text", "push button", "text", "text"],
          f"the buttons and fields come in the tab order: {tab}")


def error_box():
    """The error box's accessible frame, if it is open."""
    return next((f for f in shown.frames() if f.getRoleName() == "alert"), None)


def enabled(control):
    return control.getState().contains(pyatspi.STATE_ENABLED)


def extents(accessible):
    return tuple(accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))


def label_pixels():
    """What the screen shows of each label of the window that no other window of the
    program covers, by the label's place and text."""
    boxes = [extents(f) for f in shown.frames() if f.name != "Form1"]
    # A box covers its frame too, title bar included, which its extents leave out.
    others = run("xdotool", "search", "--onlyvisible", "--pid", str(program.pid)).split()
    boxes += [f for f in (frame(w) for w in others if w != window) if f]
    apart = lambda a, b: (a[0] + a[2] <= b[0] or b[0] + b[2] <= a[0] or
                          a[1] + a[3] <= b[1] or b[1] + b[3] <= a[1])
    shown_labels = {}
    for index, label in enumerate(controls("label")):
        x, y, width, height = extents(label)
        if width > 0 and height > 0 and all(apart((x, y, width, height), b) for b in boxes):
            shown_labels[index, label.name] = subprocess.run(
                ["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                 "rgb:-"], capture_output=True, env=env, timeout=30).stdout
    return shown_labels


def check_no_second_command_while_a_box_is_open(box, labels_before):
    """With a box open the window's buttons and fields say they are disabled, and presses
    of the Seidel button through the accessibility interface, which the box's modality
    does not stop, start no command: no second box comes, no label changes. The labels
    stay enabled and read as they did, not greyed."""
    shown_controls = controls("push button") + controls("text")
    still = [c.name[:20] for c in shown_controls if enabled(c)]
    check(len(shown_controls) == 6 and not still,
          f"with the {box} open the buttons and fields say they are disabled: {still}")
    labels = controls("label")
    greyed = [c.name[:20] for c in labels if not enabled(c)]
    check(len(labels) == 12 and not greyed,
          f"with the {box} open the labels stay enabled: {greyed}")
    # Read once the screen has stopped changing: the box and the disabled controls drawn.
    now = steady(label_pixels)
    changed = [key[1][:20] for key, pixels in now.items() if labels_before.get(key) != pixels]
    check(len(now) >= 4 and not changed,
          f"with the {box} open {len(now)} labels it leaves uncovered look as before: {changed}")
    before = results()
    seidel = controls("push button")[1]
    taken = 0
    for _ in range(3):
        try:
            seidel.queryAction().doAction(0)
            taken += 1
        except GLib.GError:
            pass  # a disabled button offers no action to do: the press is refused
    # A press taken is carried out a moment after it is asked for (Qt shows it pushed
    # first): what it would do is waited for. A refused one left nothing to wait for.
    other_boxes = lambda: [f.name for f in shown.frames() if f.name != "Form1"]
    if taken:
        wait_for(lambda: len(other_boxes()) != 1 or results() != before, 5)
    boxes = other_boxes()
    check(len(boxes) == 1 and results() == before,
          f"three presses of Seidel with the {box} open do nothing: {boxes}, {results()}")


def check_the_controls_are_enabled_again(box):
    disabled = lambda: [c.name[:20] for c in controls("push button") + controls("text")
                        if not enabled(c)]
    wait_for(lambda: not disabled(), 5)
    still = disabled()
    check(not still, f"once the {box} is closed the controls are enabled again: {still}")


def check_enter_presses_the_focused_button_only(window):
    """Enter on the focused Button2, whose Edit1 holds no number: the error box; Enter
    there presses its OK. Enter in an edit field presses nothing."""
    check(focused("push button", 1), "Button2 has the focus")
    run("xdotool", "key", "Return")
    check(wait_for(error_box, 5) is not None, "Enter presses the focused button")
    run("xdotool", "key", "Return")
    check(wait_for(lambda: error_box() is None, 5), "Enter presses the error box's OK")
    click(window, *FORM.centre("Edit3"))
    run("xdotool", "key", "End")
    before = edit_text(2)
    for key in ("Return", "KP_Enter"):
        run("xdotool", "key", key)
    # Keys are handled in turn: once the 7 typed after them is in the field, the Enters
    # have been, and a box they opened would have taken the 7 instead.
    run("xdotool", "key", "7")
    check(wait_for(lambda: edit_text(2) == before + "7", 5), "Edit3 takes the key after Enter")
    check(dialog() is None, "Enter in an edit field presses no button")


def check_the_fields_take_no_text_while_a_box_is_open(box):
    """The accessibility interface's writes, which the box's modality does not stop, change
    no field while the box is open: nothing changes the form then."""
    fields = controls("text")
    before = [edit_text(i) for i in range(len(fields))]
    for field in fields:
        editable = field.queryEditableText()
        for write in (lambda: editable.setTextContents("0.001"),
                      lambda: editable.insertText(0, "9", 1)):
            try:
                write()
            except GLib.GError:
                pass  # refused
    after = [edit_text(i) for i in range(len(fields))]
    check(len(fields) == 3 and after == before,
          f"with the {box} open a screen reader's writes change no field: {after}")


def check_a_held_enter_presses_once():
    """With the X server's own auto-repeat, which a held letter shows in Edit1: a held
    Enter presses the focused Button2 once, and its repeats leave the error box it opened
    open; held again after the Enter that closes the box, it presses nothing more."""
    run("xset", "r", "rate", "250", "30")
    controls("text")[0].queryComponent().grabFocus()
    run("xdotool", "key", "ctrl+a")
    run("xdotool", "keydown", "x")
    repeated = wait_for(lambda: len(edit_text(0)) >= 3, 5)
    run("xdotool", "keyup", "x")
    check(repeated, f"a held key repeats in Edit1: {edit_text(0)!r}")
    run("xdotool", "key", "shift+Tab")
    check(wait_for(lambda: focused("push button", 1), 5), "Shift+Tab goes to Button2")
    run("xdotool", "keydown", "Return")
    opened = wait_for(error_box, 5) is not None
    # Held for as long as the box could take to go: several repeats.
    gone = wait_for(lambda: error_box() is None, 2)
    boxes = [f.name for f in shown.frames() if f.name != "Form1"]
    run("xdotool", "keyup", "Return")
    check(opened and not gone and len(boxes) == 1,
          f"a held Enter opens the error box once and its repeats leave it open: {boxes}")
    run("xdotool", "keydown", "Return")
    closed = wait_for(lambda: error_box() is None, 5)
    again = wait_for(error_box, 2)
    run("xdotool", "keyup", "Return")
    check(closed and again is None,
          "an Enter held on the box closes it, and its repeats press Button2 no more")
    if again is not None:
        run("xdotool", "key", "Escape")
        wait_for(lambda: error_box() is None, 5)


def check_a_long_text_in_the_error_box(window):
    """5000 times "1 " in Edit1: the box stays on the 1024x768 screen with its OK, the
    text's middle left out; its icon is not read out."""
    controls("text")[0].queryEditableText().setTextContents("1 " * 5000)
    check(wait_for(lambda: len(edit_text(0)) == 10000, 5), "Edit1 holds 10000 characters")
    started = time.monotonic()
    click(window, *FORM.centre("Button2"))
    box = wait_for(error_box, 10)
    print(f"     the error box is there {time.monotonic() - started:.3f} s after the click")
    check(box is not None, "the error box appears")
    if box is None:
        return
    screenshot(SCREENSHOT.replace(".png", "-errorbox.png"))
    x, y, width, height = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check(0 <= x and 0 <= y and x + width <= 1024 and y + height <= 768,
          f"the error box stays on the screen: {x},{y} {width}x{height}")
    children = [box.getChildAtIndex(i) for i in range(box.childCount)]
    roles = sorted((c.getRoleName(), c.name[:2]) for c in children)
    check(roles == [("label", "'1"), ("push button", "OK")],
          f"the box reads its text and OK, no unnamed icon: {roles}")
    ok = next(c for c in children if c.getRoleName() == "push button")
    bx, by, bw, bh = ok.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check(by + bh <= 768 and bw > 0, f"its OK button is on the screen: {bx},{by} {bw}x{bh}")
    text = next(c for c in children if c.getRoleName() == "label").name
    check("\u2026" in text and text.endswith("' is not a valid floating point value."),
          f"the middle is left out, the end kept: ...{text[-50:]!r}")
    run("xdotool", "key", "Return")
    check(wait_for(lambda: error_box() is None, 5), "OK closes it")

desktop = Desktop(LOCALE).start()
env = desktop.env
program = None
try:
    program = subprocess.Popen(command(PROGRAM), env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    window = wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--name", "^Form1$").split())
    check(bool(window), "the window appears")
    window = window[0]
    # Openbox frames the window once it is mapped, and Qt moves it as it learns the frame:
    # read once it stands still where it belongs.
    outer = steady(lambda: frame(window), lambda f: f == FORM.frame())
    check(outer == FORM.frame(), f"the frame stands at {FORM.frame()}, as designed: {outer}")
    check_the_icon_name_is_the_title(window, "Form1")

    check(wait_for(main_frame) is not None, "the accessibility interface shows the window")
    check(results() == ["lblX1", "lblX2", "lblX3", "lblX4"], f"result labels at start: {results()}")
    check_screen_readers_announce_a_frame()
    check_screen_readers_read_top_to_bottom()
    names = [c.name for c in controls("text")]
    check(names[0].startswith(FORM.text("Label6")),
          f"a screen reader names Edit1 by its prompt: {names[0]}")

    click(window, *FORM.centre("Button1"))
    check(wait_for(lambda: results() == GAUSS, 5), f"Gauss shows {GAUSS}: {results()}")

    if HALF != "0.5":
        # Under this locale the default precisions are no numbers: write them with its separator.
        type_into(window, *FORM.centre("Edit1"), HALF)
        type_into(window, *FORM.centre("Edit2"), HALF)
        check(wait_for(lambda: edit_text(1) == HALF, 5), f"typed precision: {edit_text(1)!r}")

    # Keys typed into Edit3.
    type_into(window, *FORM.centre("Edit3"), "2" if SYSTEM == "A" else "5")
    check(wait_for(lambda: edit_text(2) in ("2", "5"), 5), f"typed count: {edit_text(2)!r}")
    labels_before = label_pixels()
    click(window, *FORM.centre("Button3"))
    expected = "При данном количестве итераций заданная точность не достигнута"
    check(wait_for(lambda: dialog_text() == expected, 5), f"message dialog: {dialog_text()!r}")
    title = "Tetrolin" + SYSTEM.lower()
    box = wait_for(lambda: visible_window(title), 5)
    # Its frame, title bar included, in the middle of the 1024x768 screen, to the pixel
    # that halving an odd size leaves.
    centred = lambda f: f and abs(2 * f[0] + f[2] - 1024) <= 1 and abs(2 * f[1] + f[3] - 768) <= 1
    placed = steady(lambda: frame(box), centred)
    check(centred(placed), f"the message dialog's frame stands in the middle of the screen: {placed}")
    check_the_icon_name_is_the_title(box, title)
    screenshot(SCREENSHOT)
    check_no_second_command_while_a_box_is_open("message dialog", labels_before)
    check_the_fields_take_no_text_while_a_box_is_open("message dialog")
    run("xdotool", "key", "Return")
    check(wait_for(lambda: dialog_text() is None, 5), "Enter closes the message dialog")
    check_the_controls_are_enabled_again("message dialog")
    check(results() == GAUSS, "the failed command left the labels")

    click(window, *FORM.centre("Button2"))  # Seidel with the default precision
    if SYSTEM == "A":
        seidel = figures(SYSTEM, SEPARATOR, "seidel")
        check(wait_for(lambda: results() == seidel, 5), f"Seidel shows {seidel}: {results()}")
    else:
        seidel = "Метод Зейделя не сходится для данной системы"
        check(wait_for(lambda: dialog_text() == seidel, 5), f"Seidel refuses: {dialog_text()!r}")
        run("xdotool", "key", "Return")
        wait_for(lambda: dialog_text() is None, 5)

    # A text with the wrong decimal separator ends in the error box; Esc closes it and
    # the focus goes back to the button.
    type_into(window, *FORM.centre("Edit1"), WRONG_HALF)
    labels_before = label_pixels()
    click(window, *FORM.centre("Button2"))
    expected = (title, f"'{WRONG_HALF}' is not a valid floating point value.")
    check(wait_for(lambda: dialog() == expected, 5), f"error box {expected}: {dialog()}")
    check_no_second_command_while_a_box_is_open("error box", labels_before)
    check_the_fields_take_no_text_while_a_box_is_open("error box")
    screenshot(SCREENSHOT.replace(".png", "-error.png"))
    run("xdotool", "key", "Escape")
    check(wait_for(lambda: dialog() is None, 5), "Esc closes the error box")
    check_the_controls_are_enabled_again("error box")
    check(wait_for(lambda: focused("push button", 1), 5), "the focus is back on Button2")
    check(edit_text(0) == WRONG_HALF, "the edit field keeps what was typed")

    check_enter_presses_the_focused_button_only(window)
    check_a_held_enter_presses_once()
    check_a_long_text_in_the_error_box(window)

    run("wmctrl", "-i", "-c", window)  # the window manager's close
    code = exit_code(program)
    check(code == 0, f"closing the window ends the program with exit code 0: {code}")
finally:
    if program:
        end(program)
    desktop.stop()

finish()
