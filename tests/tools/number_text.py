"""The program's number texts, written anew with exact rationals, for tests that check
what the window shows: the general number format (7 significant digits, half away from
zero) and the two conversions from text, each with the decimal separator given."""
import re
import sys
from fractions import Fraction as F

if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)  # a pasted text may hold tens of thousands of digits

DOUBLE_OVERFLOW = F(2) ** 1024 - F(2) ** 970  # half an ulp above the largest double
EXTENDED_OVERFLOW = (F(2) - F(2) ** -64) * F(2) ** 16383  # the same for the 80-bit format


class ConvertError(Exception):
    pass


class Overflow(Exception):
    pass


def general_format(value, separator="."):
    """The text of a double given as a Fraction (finite)."""
    if value == 0:
        return "0"
    sign = "-" if value < 0 else ""
    magnitude = abs(F(value))
    exponent = 0  # 10**(exponent-1) <= magnitude < 10**exponent
    while magnitude >= F(10) ** exponent:
        exponent += 1
    while magnitude < F(10) ** (exponent - 1):
        exponent -= 1
    scaled = magnitude / F(10) ** (exponent - 7)
    digits = scaled.numerator // scaled.denominator
    if scaled - digits >= F(1, 2):
        digits += 1
    if digits == 10 ** 7:
        digits, exponent = 10 ** 6, exponent + 1
    text = str(digits).rstrip("0")
    if -3 <= exponent <= 7:
        if exponent >= 1:
            whole, rest = text[:exponent].ljust(exponent, "0"), text[exponent:]
            return sign + whole + (separator + rest if rest else "")
        return sign + "0" + separator + "0" * -exponent + text
    power = exponent - 1
    mantissa = text[0] + (separator + text[1:] if len(text) > 1 else "")
    return f"{sign}{mantissa}E{'-' if power < 0 else ''}{abs(power):02d}"


def _round_to_double(q):
    if abs(q) >= DOUBLE_OVERFLOW:
        raise Overflow()
    # int / int is correctly rounded in Python, subnormals included.
    return F(q.numerator / q.denominator) if q else F(0)


def str_to_float(text, separator="."):
    """The precision a text gives, rounded to a double (as a Fraction); ConvertError for
    no number, Overflow for a value beyond the double range but within the extended one."""
    sep = re.escape(separator)
    match = re.fullmatch(f" *([+-]?)([0-9]*)(?:{sep}([0-9]*))?(?:([eE])([+-]?)([0-9]*))? *",
                         text)
    if not match or not (match[2] or match[3] is not None):
        raise ConvertError(text)
    sign, whole, fraction, e, exponent_sign, exponent_digits = match.groups()
    fraction = fraction or ""
    exponent = 0
    for digit in exponent_digits or "":
        if exponent >= 500:
            raise ConvertError(text)
        exponent = exponent * 10 + int(digit)
    if exponent_sign == "-":
        exponent = -exponent
    value = F(int(whole + fraction or "0")) * F(10) ** (exponent - len(fraction))
    if value >= EXTENDED_OVERFLOW:
        raise ConvertError(text)
    return _round_to_double(-value if sign == "-" else value)


def str_to_int(text):
    """The iteration count a text gives; ConvertError for no integer."""
    match = re.fullmatch(r" *([+-]?)(?:([0-9]+)|(?:\$|0x|0X|x|X)([0-9A-Fa-f]+))", text)
    if not match:
        raise ConvertError(text)
    sign, decimal, hexadecimal = match.groups()
    if decimal is not None:
        value = int(decimal) * (-1 if sign == "-" else 1)
        if not -2 ** 31 <= value < 2 ** 31:
            raise ConvertError(text)
        return value
    if len(hexadecimal.lstrip("0")) > 8:
        raise ConvertError(text)
    value = int(hexadecimal, 16)
    value = -value if sign == "-" else value
    value &= 0xFFFFFFFF
    return value - 2 ** 32 if value >= 2 ** 31 else value
