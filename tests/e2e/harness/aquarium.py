"""The aquarium's window ("/w") as the cases see it: found by its caption,
started and closed as a person does, its client area on the screen, its kept
place, the wallpaper host's report and the steps of the benchmark build."""

import re
import time

from xwine import screen
from .cases import Failure
from .inputs import xdotool
from .settings import INI_NAME
from .waits import START_TIMEOUT, check_exits, check_running, wait_for
from .windows import geometry, windows_named

CAPTION = "Quillmere"
FIRST_CLIENT = (800, 600)  # at 96 dpi
HOST_TIMEOUT = 40


def aquarium_windows():
    return windows_named(CAPTION)


def open_aquarium(folder, *arguments):
    """Starts "/w" and waits for its window; returns the copy and the window."""
    copy = folder.start("/w", *arguments)
    known = set(aquarium_windows())
    window = wait_for(lambda: next((w for w in aquarium_windows() if w not in known), None)
                      if copy.running() else None, START_TIMEOUT)
    if window is None:
        check_running(copy, "before its window came", name="the aquarium")
        raise Failure(f"no window \"{CAPTION}\" within {START_TIMEOUT} s", screen.grab())
    time.sleep(0.5)
    return copy, window


def frame_of(outer, client):
    """(border, caption): Wine draws the frame itself, as wide below the
    client area as at its sides."""
    border = (outer[2] - client[0]) // 2
    return border, outer[3] - client[1] - border


def client_area(window, frame):
    """(left, top, width, height) of the client area on the screen."""
    x, y, width, height = geometry(window)
    border, caption = frame
    return x + border, y + caption, width - 2 * border, height - caption - border


def centred(box, frame):
    x, y, width, height = box
    return abs(2 * x + width - frame.width) <= 2 and abs(2 * y + height - frame.height) <= 2


def close(copy, window):
    """Alt+F4 in the window; fails unless it ends with exit code 0."""
    xdotool("windowactivate", "--sync", window)
    xdotool("key", "alt+F4")
    check_exits(copy, "after Alt+F4", name="the aquarium")
    if copy.process.returncode != 0:
        raise Failure(f"the aquarium's exit code was {copy.process.returncode}, not 0")


def kept_place(folder):
    """The Window= value in the folder's settings file, or None."""
    found = re.search(r"^Window=(.*)$", (folder.path / INI_NAME).read_text(), re.MULTILINE)
    return found.group(1).strip() if found else None


def run_aquarium_host(folder, program, mode):
    """Runs tests/e2e/aquarium_host in that mode to its end; its exit code and report."""
    host = folder.start_beside("aquarium_host.exe", program.name, mode)
    check_exits(host, "after its steps", HOST_TIMEOUT, name="the aquarium's host")
    return host.process.returncode, host.log_tail()


def longest_rest(folder):
    """From the benchmark build's step log: the longest gap between two steps
    in seconds, and the steps after it."""
    ticks = [int(line) for line in (folder.path / "steps.log").read_text().split()[1:]]
    gaps = [(b - a) / 1e6 for a, b in zip(ticks, ticks[1:])]
    if not gaps:
        return 0, 0
    longest = max(gaps)
    return longest, len(gaps) - gaps.index(longest) - 1
