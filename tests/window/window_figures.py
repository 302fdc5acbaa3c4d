"""The expected result labels of tests/data/window_figures.txt, the table that the widget
tests read too."""
import os

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data",
                     "window_figures.txt")


def figures(build, separator, command):
    """lblX1 to lblX4 after `command` ("gauss", "seidel", "iteration") with the defaults."""
    with open(TABLE, encoding="utf-8") as table:
        for line in table:
            if not line.startswith("#"):
                row = line.rstrip("\n").split("\t")
                if row[:3] == [build, separator, command]:
                    return row[3:]
    raise KeyError(f"no figures for {build} {separator} {command}")
