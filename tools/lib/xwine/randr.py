"""The monitors of the X display, as xrandr lists them."""

import re

from .screen import run_x_client

_MONITOR = re.compile(r"^\s*\d+: \+(\*?)\S+ (\d+)/\d+x(\d+)/\d+\+(-?\d+)\+(-?\d+)")


def areas():
    """(left, top, width, height) of each monitor on the X root, the primary first."""
    found = []
    for line in run_x_client(["xrandr", "--listmonitors"]).stdout.decode().splitlines()[1:]:
        match = _MONITOR.match(line)
        if match:
            primary, width, height, left, top = match.groups()
            area = (int(left), int(top), int(width), int(height))
            found.insert(0 if primary else len(found), area)
    return found
