"""The display's modes, for the cases of a change of the display under the
running saver: a smaller mode made known to the X server, switched to and
back with xrandr."""

import contextlib

from xwine import screen
from xwine.screen import run_x_client

from .cases import Failure
from .saver import display_size
from .waits import LAYOUT_TIMEOUT, wait_for

SMALLER = ("1024x768", "63.50 1024 1072 1176 1328 768 771 775 798")
SMALLER_HEIGHT = 768


def switch_to(name, height):
    """Puts the display into the mode and waits until it is in it."""
    run_x_client(["xrandr", "--output", "screen", "--mode", name])
    if wait_for(lambda: display_size()[1] == height, LAYOUT_TIMEOUT) is None:
        raise Failure(f"the display did not change to {name}", screen.grab())


def switch_to_smaller():
    switch_to(SMALLER[0], SMALLER_HEIGHT)


@contextlib.contextmanager
def modes_restored():
    """Makes the smaller mode known to the display for the block, and puts the
    display back into its own mode after it, whatever the block did; yields
    the display's own size."""
    width, height = display_size()
    name, timings = SMALLER
    for command in (["--newmode", name, *timings.split()], ["--addmode", "screen", name]):
        try:
            run_x_client(["xrandr", *command])
        except RuntimeError:
            pass  # made by an earlier run on this display
    try:
        yield width, height
    finally:
        run_x_client(["xrandr", "--output", "screen", "--mode", f"{width}x{height}"])
