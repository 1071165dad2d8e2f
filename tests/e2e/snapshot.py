#!/usr/bin/python3
"""Runs the saver in the current X display for a few seconds, saves what the
screen shows as a PNG file, then ends the saver with a key press.

Usage: snapshot.py PROGRAM PICTURE [SECONDS]
"""

import pathlib
import sys
import time

from harness import screen
from harness.inputs import xdotool
from harness.saver import covered
from harness.waits import wait_for
from xwine.program import RunningCopy


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__.strip())
        return 2
    program, picture = pathlib.Path(argv[1]).resolve(), pathlib.Path(argv[2])
    seconds = float(argv[3]) if len(argv) == 4 else 3
    copy = RunningCopy(program, [], picture.parent / "saver-wine.log")

    def shown():
        return not copy.running() or covered(screen.grab())

    try:
        if not wait_for(shown, 30) or not copy.running():
            print("the saver did not come up; Wine's output is in", copy.log_path)
            return 1
        time.sleep(seconds)
        screen.grab().save_png(picture)
        print(f"Saved the saver's screen after {seconds:g} s to {picture}")
        xdotool("key", "space")
        if not copy.wait_exit(5):
            print("the saver did not end on a key press")
            return 1
        return 0
    finally:
        copy.kill()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
