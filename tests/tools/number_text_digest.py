"""Writes tests/data/number_texts.digest: the digest of the number texts of a large
generated set, computed with the exact model of tests/tools/number_text.py. The set and
the digest are those of NumberTextDigestTest.cpp: SplitMix64's numbers, FNV-1a over each
text closed by the byte 0xFF.

    python3 tests/tools/number_text_digest.py > tests/data/number_texts.digest
"""
import math
import struct
import sys
from fractions import Fraction as F
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import number_text  # noqa: E402

MASK = 2 ** 64 - 1


class SplitMix64:
    def __init__(self, seed):
        self.state = seed

    def __call__(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)


class Digest:
    def __init__(self):
        self.value = 14695981039346656037

    def add(self, text):
        for byte in text.encode() + b"\xff":
            self.value = ((self.value ^ byte) * 1099511628211) & MASK


def float_to_str(v, separator):
    if math.isnan(v):
        return "NAN"
    if math.isinf(v):
        return "-INF" if v < 0 else "INF"
    return number_text.general_format(F(v), separator)


def str_to_float(text, separator):
    try:
        value = float(number_text.str_to_float(text, separator))
    except number_text.ConvertError:
        return f"C '{text}' is not a valid floating point value"
    except number_text.Overflow:
        return "O"
    if value == 0 and text.lstrip(" ").startswith("-"):
        value = -0.0  # the model's rationals have no sign of zero
    return str(struct.unpack("<Q", struct.pack("<d", value))[0])


def str_to_int(text):
    try:
        return str(number_text.str_to_int(text))
    except number_text.ConvertError:
        return f"C '{text}' is not a valid integer value"


def digest():
    d = Digest()
    random = SplitMix64(1)

    def next_below(n):
        return random() % n

    def random_text(alphabet, length):
        return "".join(alphabet[next_below(len(alphabet))] for _ in range(length))

    for i in range(60000):
        if i % 3 == 0:
            v = struct.unpack("<d", struct.pack("<Q", random()))[0]
        elif i % 3 == 1:
            numerator = next_below(1000000000)
            v = numerator / (1 << next_below(40))
        else:
            text = f"{next_below(1000000000)}e"
            text += str(next_below(600) - 300)
            v = float(text)
        if next_below(2) != 0:
            v = -v
        d.add(float_to_str(v, "."))
        d.add(float_to_str(v, ","))

    random = SplitMix64(2)
    for i in range(60000):
        if i % 2 == 0:
            text = random_text(" +-0123456789.,eE", next_below(12))
        else:
            text = " " * next_below(3)
            text += "-" if next_below(2) != 0 else ""
            text += random_text("0123456789", next_below(13))
            text += "." if next_below(4) != 0 else ","
            text += random_text("0123456789", next_below(13))
            text += "e" + str(next_below(10201) - 5100)
        for separator in ".,":
            d.add(str_to_float(text, separator))

    random = SplitMix64(3)
    for i in range(30000):
        if i % 2 == 0:
            text = random_text(" +-0123456789$xXabcdefABCDEF", next_below(10))
        else:
            text = "-" if next_below(2) != 0 else ""
            prefix = ["", "", "$", "x", "0x", "0X"][next_below(6)]
            text += prefix
            text += random_text("0123456789abcdefABCDEF" if prefix else "0123456789",
                                1 + next_below(12))
        d.add(str_to_int(text))
    return d.value


if __name__ == "__main__":
    print(f"0x{digest():016x}")
