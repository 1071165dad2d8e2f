"""The program's windows on the X screen, found by caption and client size,
clicked where a person would, and waited for.

A failing wait raises Failure, so that it is reported and its screen saved
like any other failure.
"""

import re

from xwine import screen
from xwine.inputs import xdotool
from xwine.screen import run_x_client

from .cases import Failure
from .waits import WINDOW_TIMEOUT, check_running, wait_for

SAVER_CAPTION = "Quillmere Screen Saver"  # the saver's windows, its prompt and its notice
PROMPT_CLIENT = (289, 73)  # client areas in pixels; the frame adds a few
NOTICE_CLIENT = (274, 93)
CHANGE_PASSWORD_CAPTION = "Change Password"  # the dialog and its message boxes
CHANGE_PASSWORD_CLIENT = (259, 120)
SETTINGS_CAPTION = "Quillmere Settings"  # the dialog and its message boxes
SETTINGS_CLIENT = (432, 410)
ABOUT_CAPTION = "About Corvel Technology"
ABOUT_CLIENT = (314, 250)

# Where a person clicks the password windows' buttons: their middles, in
# client pixels at 96 dpi.
PROMPT_OK, PROMPT_CANCEL = (252, 20), (252, 52)
NOTICE_OK = (140, 68)
CHANGE_PASSWORD_OK, CHANGE_PASSWORD_CANCEL = (52, 100), (204, 100)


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


def client_origin(window, client):
    """Where the window's client area starts on the screen: Wine draws the
    frame itself, as wide below the client area as at its sides."""
    x, y, width, height = geometry(window)
    border = (width - client[0]) // 2
    return x + border, y + height - client[1] - border


def click(window, client, point):
    """A left click at that point ((x, y) in client pixels) of the window
    whose client area is of that size."""
    left, top = client_origin(window, client)
    xdotool("mousemove", left + point[0], top + point[1], "click", 1)


def window_of(caption, client):
    return next((w for w in windows_named(caption) if frames(geometry(w), client)), None)


def prompt():
    return window_of(SAVER_CAPTION, PROMPT_CLIENT)


def notice():
    return window_of(SAVER_CAPTION, NOTICE_CLIENT)


def change_password_dialog():
    return window_of(CHANGE_PASSWORD_CAPTION, CHANGE_PASSWORD_CLIENT)


def settings_dialog():
    return window_of(SETTINGS_CAPTION, SETTINGS_CLIENT)


def about_dialog():
    return window_of(ABOUT_CAPTION, ABOUT_CLIENT)


def message_box(caption, owner):
    """A window of that caption that is not its owner: the owner's message box."""
    return next((w for w in windows_named(caption) if w != owner), None)


def focused_window():
    focus = x_query("getwindowfocus")
    return int(focus) if focus and focus.strip().isdigit() else None


def wait_for_focused(copy, description, find):
    """Waits until the window that find() returns is shown and holds the
    keyboard focus, so that keys typed next reach it; returns its id."""

    def ready():
        check_running(copy, f"while waiting for {description}", name="the program")
        window = find()
        return window if window is not None and focused_window() == window else None

    window = wait_for(ready, WINDOW_TIMEOUT, interval=0.1)
    if window is None:
        shown = "shown but without the keyboard focus" if find() is not None else "not shown"
        raise Failure(f"{description}: {shown} after {WINDOW_TIMEOUT} s",
                      screen.grab_for_report())
    return window


def wait_gone(copy, description, find, timeout=WINDOW_TIMEOUT):
    if not wait_for(lambda: find() is None or not copy.running(), timeout, interval=0.1):
        raise Failure(f"{description} still shown after {timeout} s",
                      screen.grab_for_report())
