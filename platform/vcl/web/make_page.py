#!/usr/bin/python3
"""Makes one page of a program: the template with the program's script (its WebAssembly
inside), the font, the icon and the font's licence put in, so that the page needs no
other file."""
import argparse
import base64
import io
import json

from fontTools.ttLib import TTFont


def licence(font_file):
    """The font's copyright and licence, as its names hold them."""
    font = TTFont(font_file)
    names = font["name"]
    return "\n\n".join(str(names.getDebugName(i)) for i in (0, 13) if names.getDebugName(i))


def metrics(font_file):
    """The font's vertical metrics in its units, as Windows reads them (OS/2's)."""
    font = TTFont(font_file)
    return json.dumps({"ascent": font["OS/2"].usWinAscent, "descent": font["OS/2"].usWinDescent,
                       "unitsPerEm": font["head"].unitsPerEm})


def main():
    parser = argparse.ArgumentParser()
    for option in ("template", "script", "font", "icon", "program", "output"):
        parser.add_argument("--" + option, required=True)
    arguments = parser.parse_args()

    with open(arguments.script, encoding="utf-8") as f:
        script = f.read()
    # The script stands in the page as it is: nothing in it may end its element.
    if "</script" in script.lower() or "<!--" in script:
        raise SystemExit(f"{arguments.script} holds what would end its <script> element")
    text = licence(arguments.font)
    if any(end in text for end in ("-->", "--!>", "<!--")):
        raise SystemExit("the font's licence would end its comment")

    def encoded(name):
        with open(name, "rb") as f:
            return base64.b64encode(f.read()).decode("ascii")

    with open(arguments.template, encoding="utf-8") as f:
        page = f.read()
    # One pass over the template's own text, so that nothing put in is read again.
    values = {
        "@PROGRAM@": arguments.program,
        "@ICON@": encoded(arguments.icon),
        "@FONT@": encoded(arguments.font),
        "@FONT_METRICS@": metrics(arguments.font),
        "@SCRIPT@": script,
        "@LICENCE@": text,
    }
    out = io.StringIO()
    rest = page
    while True:
        found = [(rest.find(k), k) for k in values if rest.find(k) >= 0]
        if not found:
            out.write(rest)
            break
        at, key = min(found)
        out.write(rest[:at])
        out.write(values[key])
        rest = rest[at + len(key):]
    with open(arguments.output, "w", encoding="utf-8") as f:
        f.write(out.getvalue())


if __name__ == "__main__":
    main()
