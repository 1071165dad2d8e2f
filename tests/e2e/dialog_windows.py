"""The program's windows on the X screen, found by caption and client size,
and the waits for them that the dialog cases share.

A failing wait raises the runner's Failure, so that it is reported and its
screen saved like any other failure.
"""

import re

import screen
from e2e_cases import runner
from saver_process import run_x_client, wait_for

WINDOW_TIMEOUT = 10
SAVER_CAPTION = "Quillmere Screen Saver"  # the saver's windows, its prompt and its notice
PROMPT_CLIENT = (289, 73)  # client areas in pixels; the frame adds a few
NOTICE_CLIENT = (274, 93)


def x_query(*command):
    """The output of an X query, or None when it fails (no match, or a window
    that vanished meanwhile)."""
    try:
        return run_x_client(["xdotool", *command]).stdout.decode()
    except RuntimeError:
        return None


def windows_named(caption):
    found = x_query("search", "--onlyvisible", "--name", f"^{re.escape(caption)}$")
    return [int(line) for line in found.split()] if found else []


def geometry(window):
    """(x, y, width, height) of the window's outer rectangle, or None."""
    shell = x_query("getwindowgeometry", "--shell", str(window))
    if shell is None:
        return None
    values = dict(line.split("=", 1) for line in shell.split())
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def frames(box, client):
    """Whether a window of this outer rectangle is a frame around that client area."""
    return (box is not None and 0 <= box[2] - client[0] <= 16 and
            0 <= box[3] - client[1] <= 40)


def window_of(caption, client):
    return next((w for w in windows_named(caption) if frames(geometry(w), client)), None)


def focused_window():
    focus = x_query("getwindowfocus")
    return int(focus) if focus and focus.strip().isdigit() else None


def grab():
    """The screen for a failure report, or None: while a dialog is up, Wine's
    windows use a visual of their own, and xwd then writes a mixed image."""
    try:
        return screen.grab()
    except ValueError:
        return None


def wait_for_focused(copy, description, find):
    """Waits until the window that find() returns is shown and holds the
    keyboard focus, so that keys typed next reach it; returns its id."""

    def ready():
        if not copy.running():
            raise runner.Failure(f"the program ended while waiting for {description} "
                                 f"(exit code {copy.process.returncode})\n" + copy.log_tail())
        window = find()
        return window if window is not None and focused_window() == window else None

    window = wait_for(ready, WINDOW_TIMEOUT, interval=0.1)
    if window is None:
        shown = "shown but without the keyboard focus" if find() is not None else "not shown"
        raise runner.Failure(f"{description}: {shown} after {WINDOW_TIMEOUT} s", grab())
    return window


def wait_gone(copy, description, find, timeout=WINDOW_TIMEOUT):
    if not wait_for(lambda: find() is None or not copy.running(), timeout, interval=0.1):
        raise runner.Failure(f"{description} still shown after {timeout} s", grab())
