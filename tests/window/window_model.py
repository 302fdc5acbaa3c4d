"""What the result labels show after a command, worked out without the program: the exact
rational model of the solvers' arithmetic (tests/tools/exact_model.py) and the number
texts written anew (tests/tools/number_text.py)."""
import os
import sys
from fractions import Fraction as F

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import exact_model  # noqa: E402
from number_text import ConvertError, Overflow, general_format, str_to_float, str_to_int  # noqa
from form import Form  # noqa: E402

# Sweeps or passes the model runs at most. Both systems settle (or B overflows) in a few
# hundred; one that has not by then would run on to the program's iteration limit, which
# ends in a message, never in figures.
MODEL_LIMIT = 1000


class WindowModel:
    def __init__(self, build, separator):
        # The build's system as the program holds it, each number exactly.
        form = Form(build)
        self.a = [[F(v) for v in row] for row in form.coefficients]
        self.b = [F(v) for v in form.right_sides]
        self.separator = separator
        self.known = {}

    def captions(self, x):
        return [f"x{i} = {general_format(v, self.separator)}" for i, v in enumerate(x, 1)]

    def outcome(self, command, edits):
        """lblX1 to lblX4 after `command` ("gauss", "seidel", "iteration") with the texts
        of Edit1 to Edit3, or None when the command ends in a message or an error box."""
        key = (command,) + ((edits[0],) if command == "seidel" else
                            tuple(edits[1:]) if command == "iteration" else ())
        if key not in self.known:
            self.known[key] = self._solve(command, edits)
        return self.known[key]

    def _solve(self, command, edits):
        try:
            if command == "gauss":
                solved, x = exact_model.gauss(4, self.a, self.b)
            elif command == "seidel":
                precision = str_to_float(edits[0], self.separator)
                if precision <= 0:  # never met: the sweeps repeat, and a message says so
                    return None
                solved, x = exact_model.seidel(4, self.a, self.b, [F(0)] * 4, precision,
                                               limit=MODEL_LIMIT)
            else:
                precision = str_to_float(edits[1], self.separator)
                count = str_to_int(edits[2])
                # A count below 1 is never reached: the pass limit stands in for it.
                passes = count if 1 <= count <= MODEL_LIMIT else MODEL_LIMIT
                solved, x = exact_model.iteration(4, self.a, self.b, precision, passes)
        except (ConvertError, Overflow, exact_model.Trap):
            return None
        return self.captions(x) if solved else None
