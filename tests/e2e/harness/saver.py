"""The saver on the screen: whether its blue covers it, the rows its fish
keep, starting it with the pointer parked and its fish in their rows, and
its fish swimming on once a password window has gone.

A failing step raises Failure with the screen it judged, so that the runner
reports it and saves the screen like any other failure.
"""

import math
import struct
import time

from xwine import screen
from xwine.inputs import xdotool
from xwine.program import ROOT
from xwine.screen import covered

from .cases import Failure
from .waits import EXIT_TIMEOUT, LAYOUT_TIMEOUT, START_TIMEOUT, check_running, wait_for
from .windows import notice, prompt, wait_gone

TWIPS_PER_PIXEL = 15
SPRITES = ROOT / "assets" / "sprites"  # sheetN.bmp at 96 dpi, sheetN_144.bmp, sheetN_192.bmp
# The tallest cell at 96 dpi, 117 pixels: half the tallest sheet, its cells two rows
# (saver/sprite_sheets.h). Every cell keeps a blue margin of at least 2 rows.
TALLEST_CELL = max(abs(struct.unpack_from("<i", path.read_bytes(), 22)[0])
                   for path in SPRITES.glob("sheet?.bmp")) // 2
FIRST_OPAQUE_ROW = 10  # at most this many blue rows above a fish in its cell

# Top edges of the fixed rows, as fractions of the screen height, by NumFish.
FIXED_ROWS = {0: (0.65,), 1: (0.25, 0.60), 2: (0.15, 0.45, 0.75)}


def display_size():
    frame = screen.grab()
    return frame.width, frame.height


def park_pointer(area=None):
    """Puts the pointer in the middle of the top twentieth of the screen (or
    of that area): well above every fish row of the few-fish layouts, and off
    the zero row and column, which the movement check treats as unset."""
    left, top, width, height = area or (0, 0, *display_size())
    xdotool("mousemove", left + width // 2, top + height // 20)


def fixed_row_windows(num_fish, height):
    """For each fish, as (first, last, latest top): the screen rows its opaque
    pixels may cover, and the row its first opaque row must have reached by
    the time it is seen whole, whichever way the top edge in twips is rounded
    to pixels."""
    windows = []
    for fraction in FIXED_ROWS[num_fish]:
        top = math.floor(height * TWIPS_PER_PIXEL * fraction) / TWIPS_PER_PIXEL
        low, high = math.floor(top), math.ceil(top)
        windows.append((low + 1, high + TALLEST_CELL - 1, high + FIRST_OPAQUE_ROW + 1))
    return windows


def outside(rows, windows):
    return [y for y in rows if not any(first <= y <= last for first, last, _ in windows)]


def saver_frames(copy, timeout):
    """Grabs of the screen once the saver's blue covers it, until timeout
    seconds after that; fails if the saver ends meanwhile."""

    def shown():
        check_running(copy, "by itself")
        frame = screen.grab()
        return frame if covered(frame) else None

    if wait_for(shown, START_TIMEOUT) is None:
        raise Failure(f"no blue saver screen within {START_TIMEOUT} s", screen.grab())
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        check_running(copy, "by itself")
        yield screen.grab()


def watch_fixed_rows(copy, windows):
    """Waits until every fish has shown in its own row; fails on any opaque
    row outside the rows. Returns the last frame."""
    seen = [None] * len(windows)  # first opaque row seen in each window
    frame = None
    for frame in saver_frames(copy, LAYOUT_TIMEOUT):
        rows = frame.non_blue_rows()
        strays = outside(rows, windows)
        if strays:
            raise Failure(f"opaque rows outside the fish rows: {screen.bands(strays)}", frame)
        for index, (first, last, _) in enumerate(windows):
            inside = [y for y in rows if first <= y <= last]
            if inside and (seen[index] is None or inside[0] < seen[index]):
                seen[index] = inside[0]
        if all(top is not None and top <= limit for top, (_, _, limit) in zip(seen, windows)):
            return frame
    raise Failure(f"fish rows {windows} (first, last, latest top) never all shown; first opaque "
                  f"rows seen: {seen}", frame)


def wait_for_empty_screen():
    """Waits until no saver window is left on the screen: the X server takes
    a moment to drop the windows of a program that has just ended."""
    last = [None]

    def settled():
        frame = screen.grab()
        same = last[0] is not None and frame.pixels == last[0].pixels
        last[0] = frame
        return same and not covered(frame)

    if not wait_for(settled, EXIT_TIMEOUT, interval=0.1):
        raise Failure("a saver window is still on the screen from before", last[0])


def launch_saver(folder, *arguments, pointer_area=None):
    """Starts the saver in the folder once the screen is clear of any saver
    before it, with the pointer parked (park_pointer); returns the copy."""
    wait_for_empty_screen()
    park_pointer(pointer_area)
    return folder.start(*arguments)


def start_saver(folder, num_fish, *arguments):
    """Launches the saver in the folder, whose settings ask for num_fish
    (NumFish), and waits until each fish has shown in its fixed row. Returns
    the running copy and the rows (fixed_row_windows)."""
    copy = launch_saver(folder, *arguments)
    rows = fixed_row_windows(num_fish, display_size()[1])
    watch_fixed_rows(copy, rows)
    return copy, rows


def check_swims_on(copy, rows, after):
    """Fails unless the saver runs on after the given event: no password
    window left over the saver and the fish moving again."""
    wait_gone(copy, f"a password window, {after},", lambda: prompt() or notice())
    previous = [None]

    def moved():
        check_running(copy, after)
        frame = screen.grab()
        if outside(frame.non_blue_rows(), rows):
            return None  # a window is still being taken off the screen
        changed = previous[0] is not None and frame.pixels != previous[0].pixels
        previous[0] = frame
        return changed

    if not wait_for(moved, LAYOUT_TIMEOUT, interval=0.1):
        raise Failure(f"the fish did not swim on {after}", previous[0] or screen.grab())
