#!/usr/bin/python3
"""Reads a Tetrolin program's window under Wine as a student does, off the screen: each
control's text as the window reports it (WM_GETTEXT), against what OCR reads in the
control's place on a screenshot, and each minus sign against the bars drawn there. A face
that loses pixel columns reads "5,1ςςςς" for "5,19999"; a minus sign drawn as a dot is no
bar, though OCR, which knows where a minus sits, reads it as one.

    screen_text_test.py DRIVER.exe PROGRAM.exe A|B LANG SEPARATOR DPI BUILD_DIR NAME

The prefix is BUILD_DIR/wine-gui.NAME, the screenshot BUILD_DIR/NAME-texts.png and the
pictures OCR read BUILD_DIR/NAME-read/. Needs ImageMagick, and tesseract with its Russian
and English data.
"""
import contextlib
import difflib
import io
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from winedesk import Session, windows_path

HERE = os.path.dirname(os.path.abspath(__file__))
FIGURES = os.path.join(HERE, "..", "data", "window_figures.txt")

CYRILLIC = "".join(chr(c) for c in range(0x410, 0x450)) + "Ёё"
# What the window's texts are written in: OCR reads nothing else, so that its language
# model cannot make a word of a damaged figure.
PROSE = "0123456789,.-+=*()" + CYRILLIC
FIGURE = "0123456789,.-+=*x"

# As compared: blanks, which OCR puts in as it likes, left out; the Cyrillic "х" that the
# Russian model reads for the Latin "x" taken as it; and the decimal separators left out,
# as at this size a comma is a point with a pixel of tail, which OCR reads either way.
# The digits and the signs are what a damaged face gets wrong.
CANONICAL = str.maketrans({"х": "x", "Х": "x", "X": "x", ",": None, ".": None})
# The numbers and the free-standing signs of a figure text, in order: the "1" of "x1"
# belongs to its name.
PIECES = re.compile(r"(?<![x\d])-?\d+|(?<!\S)[-+=](?!\S)")
# Where OCR may slip on a crisp word of prose: "м" read as "ы".
ALIKE = 0.85

# A button draws its frame, and the focus's dotted rectangle, inside its place: the text
# lies further in. Pixels at 96 per inch.
INSET = {"Button": 4}
# OCR reads these faces best at twice their size, thresholded first.
SCALE = 2


def tee_lines(run):
    """Runs `run` with what it prints passed on, and returns its lines too."""
    captured = io.StringIO()

    class Tee(io.TextIOBase):
        def write(self, text):
            sys.__stdout__.write(text)
            return captured.write(text)

        def flush(self):
            sys.__stdout__.flush()

    with contextlib.redirect_stdout(Tee()):
        result = run()
    return result, captured.getvalue().splitlines()


def crop(shot, box):
    left, top, width, height = box
    return ["convert", shot, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
            "-colorspace", "Gray", "-threshold", "60%"]


def ocr(shot, box, text, dpi, picture):
    """What OCR reads in `box` (left, top, width, height) of the screenshot."""
    subprocess.run(crop(shot, box) + ["-resize", f"{SCALE * 100}%", "-bordercolor", "white",
                                      "-border", "52", picture], check=True, timeout=30)
    prose = any(c in CYRILLIC for c in text)
    result = subprocess.run(
        ["tesseract", picture, "stdout", "--psm", "7", "-l", "rus" if prose else "eng",
         "--dpi", str(dpi * SCALE), "-c",
         f"tessedit_char_whitelist={PROSE if prose else FIGURE}"],
        capture_output=True, text=True, timeout=30, check=True,
        env={**os.environ, "OMP_THREAD_LIMIT": "1", "LC_ALL": "C.UTF-8"})
    return result.stdout.strip()


def bars(shot, box):
    """How many shapes of ink in `box` are bars, at least two pixels long and twice as
    long as high, each standing alone: a minus sign, the strokes of an equals sign."""
    image = subprocess.run(crop(shot, box) + ["-depth", "8", "pgm:-"], capture_output=True,
                           check=True, timeout=30).stdout
    header = image.split(maxsplit=4)
    width, height = int(header[1]), int(header[2])
    pixels = image[len(image) - width * height:]
    ink = {(x, y) for y in range(height) for x in range(width) if pixels[y * width + x] < 128}
    count = 0
    while ink:
        # A shape: pixels that touch, across a corner too, as a bitmap face's do.
        shape, stack = [], [ink.pop()]
        while stack:
            x, y = stack.pop()
            shape.append((x, y))
            for near in [(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]:
                if near in ink:
                    ink.remove(near)
                    stack.append(near)
        long = max(x for x, _ in shape) - min(x for x, _ in shape) + 1
        high = max(y for _, y in shape) - min(y for _, y in shape) + 1
        count += 1 if long >= 2 and long >= 2 * high else 0
    return count


def judge(text, seen, drawn):
    """Why `seen` does not read as `text`, or None."""
    canonical = "".join(seen.split()).translate(CANONICAL)
    if not any(c in CYRILLIC for c in text):
        at = 0
        for piece in PIECES.findall(text.translate(CANONICAL)):
            found = canonical.find(piece, at)
            if found < 0:
                return f"no {piece!r} where it belongs"
            at = found + len(piece)
        expected = text.count("-") + 2 * text.count("=")
        if drawn != expected:
            return f"{drawn} bars drawn for {expected} of its minus and equals signs"
    alike = difflib.SequenceMatcher(None, "".join(text.split()).translate(CANONICAL),
                                    canonical).ratio()
    return None if alike >= ALIKE else f"only {alike:.0%} alike"


def main():
    driver, program, system, lang, separator, dpi, build, name = sys.argv[1:9]
    dpi = int(dpi)
    session = Session(os.path.join(build, "wine-gui"), os.path.join(build, f"wine-gui.{name}"),
                      lang, os.path.join(build, "wine-locales"), str(dpi))
    prefix = os.path.join(build, name)
    shot = f"{prefix}-texts.png"
    if os.path.exists(shot):
        os.remove(shot)
    try:
        code, lines = tee_lines(lambda: session.run_driver(
            [driver, "texts", windows_path(program), system, separator, windows_path(FIGURES)],
            prefix))
    finally:
        session.close()
    controls = []
    for line in lines:
        if line.startswith("text "):
            _, control, kind, left, top, width, height, text = (line.split(" ", 7) + [""])[:8]
            inset = round(INSET.get(kind, 0) * dpi / 96)
            controls.append((control, text, (int(left) + inset, int(top) + inset,
                                             int(width) - 2 * inset, int(height) - 2 * inset)))
    if code != 0 or not controls or not os.path.exists(shot):
        print(f"FAIL the driver gave no texts and no screenshot (exit code {code})")
        return 1

    pictures = f"{prefix}-read"
    shutil.rmtree(pictures, ignore_errors=True)
    os.makedirs(pictures)
    with ThreadPoolExecutor(max_workers=4) as pool:
        seen = list(pool.map(
            lambda c: ocr(shot, c[2], c[1], dpi, os.path.join(pictures, f"{c[0]}.png")),
            controls))
        drawn = list(pool.map(lambda c: bars(shot, c[2]), controls))
    failed = 0
    for (control, text, _), read, bar_count in zip(controls, seen, drawn):
        why = judge(text, read, bar_count)
        failed += 1 if why else 0
        print(f"{'FAIL' if why else 'ok  '} {control} reads {text!r} on the screen: {read!r}"
              + (f" ({why})" if why else ""))
    print(f"{len(controls) - failed} passed, {failed} failed")
    return 0 if failed == 0 else 1


sys.exit(main())
