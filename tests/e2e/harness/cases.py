"""What a module of end-to-end cases is made of: the Cases list its cases go
in, which also says the displays the module needs, and the Failure a case
raises. The runner (harness/runner.py) finds every *_cases.py module and
runs the lists that ask for the display it is in."""

import re
from dataclasses import dataclass
from typing import Callable

from .displays import PLAIN


class Failure(Exception):
    """A case's failure, with the screen it judged (None when there is none
    to show), which the runner saves beside the program."""

    def __init__(self, message, frame=None):
        super().__init__(message)
        self.frame = frame


@dataclass(frozen=True)
class Case:
    """One case as the runner sees it: a name and what to run on the program.
    A table's rows share a family name, which picks them all."""

    name: str
    run: Callable
    family: str

    def slug(self):
        """The name as a file name: lower case, words joined by hyphens."""
        return re.sub(r"[^a-z0-9]+", "-", self.name.lower()).strip("-")


def _label(row):
    return ", ".join(map(str, row)) if isinstance(row, tuple) else str(row)


class Cases(list):
    """One module's cases, in order, and the displays they need
    (harness/displays.py; the plain one when none is named). Used as the
    decorator that adds a case, and through table() for one of many rows."""

    def __init__(self, *displays):
        super().__init__()
        self.displays = displays or (PLAIN,)

    def __call__(self, function):
        self.append(Case(function.__name__, function, function.__name__))
        return function

    def table(self, rows, label=_label):
        """Adds one case per row, named "function[label(row)]"; each runs
        function(program, *row) (a row that is no tuple is one argument), so
        that a failing row leaves the others to run."""

        def add(function):
            for row in rows:
                arguments = row if isinstance(row, tuple) else (row,)
                self.append(Case(f"{function.__name__}[{label(row)}]",
                                 lambda program, a=arguments: function(program, *a),
                                 function.__name__))
            return function

        return add
