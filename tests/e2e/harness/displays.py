"""The displays a module of cases may need, as the runner and CMake know
them: each is a name, the environment tools/with-wine-display.sh starts it
from and the Wine prefix (a folder of the build) it keeps apart. A display
with no environment is the plain one the whole suite runs in."""

import os
from dataclasses import dataclass


@dataclass(frozen=True)
class Display:
    name: str
    tag: str = ""  # what tells its CTest tests apart ("" for the plain one)
    environment: tuple = ()  # (NAME, value) pairs for tools/with-wine-display.sh
    prefix: str = ""  # the Wine prefix's folder in the build; "" for the project's own

    def is_current(self):
        """Whether this is the display the runner is in: a virtual one of
        tools/with-wine-display.sh (never the desktop of the person at the
        machine), started with this one's settings."""
        settings = dict(self.environment)
        return (bool(os.environ.get("DISPLAY")) and
                os.environ.get("QUILL_VIRTUAL_DISPLAY") == os.environ["DISPLAY"] and
                all(os.environ.get(name, "") == settings.get(name, "") for name in KNOWN))


KNOWN = ("QUILL_MONITORS", "QUILL_DPI")

PLAIN = Display("plain")


def monitors(layout):
    """Two monitors (tools/lib/xorg-monitors.sh): the second, smaller one
    LeftOf, RightOf or Above the primary."""
    return Display(f"monitors_{layout}", layout, (("QUILL_MONITORS", layout),), "wine-randr")


def dpi(dots):
    """A scaled desktop: 144 for 150 %, 192 for 200 %."""
    return Display(f"dpi_{dots}", str(dots), (("QUILL_DPI", str(dots)),), "wine-dpi")


def current_dpi():
    return int(os.environ.get("QUILL_DPI", "0") or 0)
