"""The end-to-end harness: what the case modules (tests/e2e/*_cases.py) are
built on. cases: the Cases list and Failure; displays: the displays a module
may need; launcher: a copy of the saver under Wine in a folder of its own;
settings: the settings file; inputs: keys and the pointer; waits: the waits
and their timeouts; screen: the X screen's pixels and PNG files (from
tools/lib/xwine, beneath the harness and the tools); saver: the saver on
the screen; windows: its dialogs and message boxes; modes and
monitors: changes of the display under a running saver; runner: finds and
runs the cases."""

import pathlib
import sys

# What the harness stands on, which the tools share: tools/lib/xwine.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools" / "lib"))

from xwine import screen  # noqa: E402  (harness.screen, for the cases)

__all__ = ["screen"]
