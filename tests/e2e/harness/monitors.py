"""A desktop of two monitors (displays.monitors): where each lies on the X
root, moving the second one with xrandr, and the waits for the saver on
every monitor. The outputs' names and modes are tools/lib/xorg-monitors.sh's.

The monitors are two outputs of one X screen: on the X root they lie side by
side or one above the other, and the part of the root that neither covers
stays black.
"""

import contextlib
import os

from xwine import screen
from xwine.randr import areas
from xwine.screen import run_x_client

from .cases import Failure
from .saver import covered, launch_saver
from .waits import LAYOUT_TIMEOUT, check_running, wait_for

LAYOUT = os.environ.get("QUILL_MONITORS", "")
PRIMARY_OUTPUT = os.environ.get("QUILL_PRIMARY_OUTPUT", "DUMMY0")
SECOND_OUTPUT = os.environ.get("QUILL_SECOND_OUTPUT", "DUMMY1")
SECOND_MODE = os.environ.get("QUILL_SECOND_MODE", "1024x768")
SMALLER_MODE = os.environ.get("QUILL_SECOND_SMALLER_MODE", "800x600")
THIRD_OUTPUT = os.environ.get("QUILL_THIRD_OUTPUT", "DUMMY2")
THIRD_MODE = os.environ.get("QUILL_THIRD_MODE", "800x600")
PLACE = {"LeftOf": "--left-of", "RightOf": "--right-of", "Above": "--above"}.get(LAYOUT)
# Where the third goes when it is on: a side of the primary the second leaves
# free, within the server's room (tools/lib/xorg-monitors.sh), below or right
# of it, so that the X root's origin stays and a still pointer stays still.
THIRD_PLACE = "--right-of" if LAYOUT == "Above" else "--below"
# Where the second monitor goes when a case moves it: another side.
ELSEWHERE = "--right-of" if LAYOUT != "RightOf" else "--left-of"


def set_output(output, *arguments, count):
    """Applies the xrandr arguments to the output and waits until the server
    lists count monitors."""
    run_x_client(["xrandr", "--output", output, *arguments])
    if not wait_for(lambda: len(areas()) == count, LAYOUT_TIMEOUT):
        raise Failure(f"xrandr --output {output} {' '.join(arguments)}: not {count} monitors",
                      screen.grab())


def move_second(*arguments, count):
    """Applies the xrandr arguments to the second output and waits until the
    server lists count monitors, the second where it was put."""
    set_output(SECOND_OUTPUT, *arguments, count=count)


@contextlib.contextmanager
def third_output_off_after():
    """Switches the third output off again after the block, whatever it left."""
    try:
        yield
    finally:
        run_x_client(["xrandr", "--output", THIRD_OUTPUT, "--off"])


def put_second_back():
    move_second("--mode", SECOND_MODE, PLACE, PRIMARY_OUTPUT, count=2)


@contextlib.contextmanager
def second_monitor_restored():
    """Puts the second monitor back in its own mode and place after the block."""
    try:
        yield
    finally:
        put_second_back()


def is_black(frame, area):
    return all(row == bytes((0, 0, 0, 0)) * area[2] for row in frame.rows(area))


def fish_rows(frame, area):
    """The rows of the area that hold anything other than the saver's blue."""
    blue = bytes(screen.BLUE + (0,)) * area[2]
    return [area[1] + index for index, row in enumerate(frame.rows(area)) if row != blue]


def wait_until_every_monitor_covered(copy, after, dark=()):
    """Waits until every monitor is blue, or black where its index is in dark."""

    def shown():
        check_running(copy, after)
        frame = screen.grab()
        return all((is_black(frame, area) if index in dark else covered(frame, area))
                   for index, area in enumerate(areas()))

    if not wait_for(shown, LAYOUT_TIMEOUT, interval=0.1):
        raise Failure(f"{after}: not every monitor covered ({areas()})", screen.grab())


def wait_until_every_monitor_has_moving_fish(copy, after):
    """Every monitor blue, each with fish of its own that move."""
    state = {"previous": None, "moved": None}

    def moving():
        check_running(copy, after)
        frame = screen.grab()
        monitors = areas()
        if not all(covered(frame, area) for area in monitors):
            state["previous"] = None
            return False
        previous = state["previous"]
        if (previous is not None and previous.width == frame.width and
                len(state["moved"]) == len(monitors)):
            state["moved"] = [was or frame.rows(area) != previous.rows(area)
                              for was, area in zip(state["moved"], monitors)]
        else:
            state["moved"] = [False] * len(monitors)
        state["previous"] = frame
        return all(state["moved"])

    if not wait_for(moving, LAYOUT_TIMEOUT, interval=0.1):
        raise Failure(f"{after}: not every monitor blue with moving fish (moved: "
                      f"{state['moved']})", screen.grab())


def start_on_every_monitor(folder):
    """Launches the saver with the pointer on the primary and waits until
    every monitor shows fish of its own that move; returns the copy."""
    copy = launch_saver(folder, pointer_area=areas()[0])
    wait_until_every_monitor_has_moving_fish(copy, "after the start")
    return copy
