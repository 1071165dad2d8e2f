"""The person's input, sent to the X display through xdotool."""

from .screen import run_x_client


def xdotool(*arguments):
    run_x_client(["xdotool", *map(str, arguments)])


def press(*keys):
    """Presses each key (an xdotool key name: "Return", "alt+e") in turn."""
    for key in keys:
        xdotool("key", key)


def type_text(text):
    xdotool("type", "--delay", 20, "--", text)
