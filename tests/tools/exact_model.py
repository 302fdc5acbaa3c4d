#!/usr/bin/env python3
"""Exact model of the solvers' arithmetic, used to write tests/data/solver_cases.txt.

Every intermediate is an exact rational rounded to a 64-bit significand (the x87
extended format), every stored quantity then rounded to an IEEE double, so the model
shares no floating-point code with the solvers it checks. Run it again to add cases:
    python3 tests/tools/exact_model.py > tests/data/solver_cases.txt
"""
import random
from fractions import Fraction as F


class Trap(Exception):
    pass


def _round(q, bits, min_exp=None):
    if q == 0:
        return F(0)
    sign = -1 if q < 0 else 1
    q = abs(q)
    e = q.numerator.bit_length() - q.denominator.bit_length() - bits
    while q / F(2) ** e >= 2 ** bits:
        e += 1
    while q / F(2) ** e < 2 ** (bits - 1):
        e -= 1
    if min_exp is not None and e < min_exp:
        e = min_exp
    scaled = q / F(2) ** e
    m = scaled.numerator // scaled.denominator
    rest = scaled - m
    if rest > F(1, 2) or (rest == F(1, 2) and m % 2 == 1):
        m += 1
    return sign * F(m) * F(2) ** e


def ext(q):
    return _round(q, 64)


DBL_MAX = F(2) ** 1024 - F(2) ** 971


def store(q):
    """Rounds an extended value to a double; overflow traps."""
    r = _round(q, 53, -1074)
    if abs(r) > DBL_MAX:
        raise Trap("EOverflow")
    return r


def div(x, y):
    if y == 0:
        raise Trap("EInvalidOp" if x == 0 else "EZeroDivide")
    return ext(x / y)


def mul(x, y):
    return ext(x * y)


def add(x, y):
    return ext(x + y)


def gauss(n, a, b):
    a = [row[:] for row in a]
    b = b[:]
    for k in range(n - 1):
        p, largest = -1, F(0)
        for i in range(k, n):
            if abs(a[i][k]) > largest:
                largest, p = abs(a[i][k]), i
        if p < 0:
            return False, None
        a[k], a[p] = a[p], a[k]
        b[k], b[p] = b[p], b[k]
        for i in range(k + 1, n):
            m = store(div(a[i][k], a[k][k]))
            for j in range(n):
                a[i][j] = F(0) if j == k else store(add(a[i][j], -mul(m, a[k][j])))
            b[i] = store(add(b[i], -mul(m, b[k])))
    x = [F(0)] * n
    x[n - 1] = store(div(b[n - 1], a[n - 1][n - 1]))
    for i in range(n - 2, -1, -1):
        s = F(0)
        for j in range(i + 1, n):
            s = store(add(mul(a[i][j], x[j]), s))
        x[i] = store(mul(div(F(1), a[i][i]), add(b[i], -s)))
    return True, x


def seidel(n, a, b, x, precision, limit=1000):
    for i in range(n):
        s = F(0)
        for j in range(n):
            if j != i:
                s = store(add(abs(a[i][j]), s))
        if not abs(a[i][i]) > s:
            return False, x
    x = x[:]
    for _ in range(limit):
        d = F(0)
        for i in range(n):
            s1 = F(0)
            for j in range(i):
                s1 = store(add(mul(a[i][j], x[j]), s1))
            s2 = F(0)
            for j in range(i, n):
                s2 = store(add(mul(a[i][j], x[j]), s2))
            old = x[i]
            residual = add(add(s1, s2), -b[i])
            x[i] = store(add(x[i], -mul(div(F(1), a[i][i]), residual)))
            change = ext(abs(old - x[i]))
            if change > d:
                d = store(change)
        if not d >= precision:
            return True, x
    raise Trap("limit")


def iteration(n, a, b, precision, count):
    prev = [F(0)] * n
    x = [F(0)] * n
    passes = 0
    while True:
        for i in range(n):
            s = F(0)
            for j in range(n):
                if j != i:
                    s = store(add(mul(a[i][j], prev[j]), s))
            x[i] = store(div(add(b[i], -s), a[i][i]))
        converged = True
        for i in range(n):
            if ext(abs(x[i] - prev[i])) > precision:
                converged = False
            prev[i] = x[i]
        passes += 1
        if passes == count or converged:
            return converged, x


def entry(rng, kind):
    if kind == "int":
        return F(rng.randint(-3, 3))
    if kind == "wide":
        return F(rng.uniform(-1, 1) * 10.0 ** rng.randint(-200, 200))
    return F(round(rng.uniform(-10, 10), rng.randint(0, 4)))


def system(rng, n, dominant):
    kind = rng.choice(["int", "dec", "dec", "wide"])
    a = [[entry(rng, kind) for _ in range(n)] for _ in range(n)]
    b = [entry(rng, "dec") for _ in range(n)]
    if dominant:
        for i in range(n):
            others = sum(abs(v) for j, v in enumerate(a[i]) if j != i)
            a[i][i] = F(float(others * F(rng.choice([11, 15, 30]), 10) + 1))
    return a, b


def hexs(values):
    return " ".join(float(v).hex() for v in values)


def run(line_head, fn):
    try:
        ok, x = fn()
        return f"{line_head} -> {'true' if ok else 'false'}" + (f" {hexs(x)}" if ok else "")
    except Trap as t:
        return f"{line_head} -> {t}"


def main():
    rng = random.Random(20261222)
    print("# method n precision count | matrix by rows | right sides | start -> result x")
    for case in range(600):
        n = rng.randint(1, 4)
        method = ["gauss", "seidel", "iteration"][case % 3]
        a, b = system(rng, n, dominant=method != "gauss" and rng.random() < 0.8)
        flat = hexs(v for row in a for v in row)
        if method == "gauss":
            print(run(f"gauss {n} 0 0 | {flat} | {hexs(b)} | -", lambda: gauss(n, a, b)))
        elif method == "seidel":
            precision = F(10.0 ** -rng.randint(1, 12))
            start = [entry(rng, "dec") for _ in range(n)]
            line = run(f"seidel {n} {float(precision).hex()} 0 | {flat} | {hexs(b)} | {hexs(start)}",
                       lambda: seidel(n, a, b, start, precision))
            if not line.endswith("limit"):
                print(line)
        else:
            precision = F(10.0 ** -rng.randint(1, 12))
            count = rng.choice([1, 2, 5, 30, 200])
            print(run(f"iteration {n} {float(precision).hex()} {count} | {flat} | {hexs(b)} | -",
                      lambda: iteration(n, a, b, precision, count)))


if __name__ == "__main__":
    main()
