#!/usr/bin/python3
"""How long a protected saver takes to show its password prompt after a key
and after a pointer jump, in the current X display (run it under
tools/with-wine-display.sh). It stands on the end-to-end harness beside it.

Usage: prompt_latency.py SAVER [ROUNDS]   (Quillmere.scr; 5 rounds)

Each round starts the saver, waits for its fish, presses a key and times
the prompt's window; Esc; then, the fish swimming again, moves the pointer
by 100 pixels at once and times the prompt again. It prints the median and
the worst of each and the jump's figure above the key's: the aim is a
frame (60 ms) at most.
"""

import pathlib
import statistics
import sys
import time

from harness.inputs import press, xdotool
from harness.launcher import SaverFolder
from harness.saver import check_swims_on, start_saver
from harness.settings import protected_settings
from harness.waits import wait_for
from harness.windows import prompt, wait_gone

PASSWORD = "Tide Pool4"
FRAME_MS = 60
SETTLE_SECONDS = 1.5  # the desktop's own settling after the start, as a user's would be


def time_prompt(action):
    """Milliseconds from the action to the prompt's window on the screen."""
    started = time.monotonic()
    action()
    if not wait_for(lambda: prompt() is not None, 10, interval=0.002):
        sys.exit("no prompt within 10 s")
    return (time.monotonic() - started) * 1000


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip())
        return 2
    program = pathlib.Path(argv[1]).resolve()
    rounds = int(argv[2]) if len(argv) > 2 else 5
    timings = {"key": [], "jump": []}
    for round_number in range(rounds):
        with SaverFolder(program, protected_settings(PASSWORD)) as folder:
            copy, rows = start_saver(folder, 0)
            time.sleep(SETTLE_SECONDS)
            timings["key"].append(time_prompt(lambda: press("space")))
            press("Escape")
            check_swims_on(copy, rows, "after Esc")
            time.sleep(SETTLE_SECONDS)
            timings["jump"].append(time_prompt(lambda: xdotool("mousemove_relative", "100", "0")))
            press("Escape")
            wait_gone(copy, "the prompt after Esc", prompt)
        print(f"  round {round_number + 1}: key {timings['key'][-1]:.0f} ms, "
              f"jump {timings['jump'][-1]:.0f} ms", flush=True)
    key, jump = (statistics.median(timings[name]) for name in ("key", "jump"))
    print(f"\nPrompt after a key: median {key:.0f} ms, worst {max(timings['key']):.0f} ms")
    print(f"Prompt after a jump: median {jump:.0f} ms, worst {max(timings['jump']):.0f} ms")
    print(f"  the jump's above the key's: {jump - key:.0f} ms   aim <= {FRAME_MS} ms "
          f"{'ok' if jump - key <= FRAME_MS else 'MISSED'}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
