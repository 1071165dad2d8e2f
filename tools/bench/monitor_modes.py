#!/usr/bin/python3
"""The cost of each use of the monitors: the benchmark build of the saver,
six fish at the fastest speed, on the two monitors of the test display
(tools/lib/xorg-monitors.sh), once in each mode, for SECONDS of swimming each.

Usage (in the two-monitor display that tools/with-wine-display.sh starts
with QUILL_MONITORS set): monitor_modes.py SAVER [SECONDS [ROUNDS]]
  (QuillmereBench.exe; 10 s, 3 rounds)

It prints, for each mode, the CPU seconds of the saver's own process, the
wineserver and the X server over the run with the median total, and the
CPU time per step, with the step interval from the saver's steps.log.
"""

import os
import statistics
import sys
import time

import benchlib as bench  # beside this one
from xwine import screen
from xwine.inputs import xdotool
from xwine.program import wait_for
from xwine.randr import areas

MODES = ("Each", "Span", "Primary")


def x_server():
    """The X server of this display: the Xorg that the launching script started."""
    parent = os.getppid()
    for pid, command in bench.processes():
        try:
            with open(f"/proc/{pid}/stat") as stat:
                ppid = int(stat.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
        if ppid == parent and command and command[0].endswith(b"Xorg"):
            return pid
    sys.exit("cannot find the X server of this display")


def measure(program, mode, seconds, prefix, xorg):
    with bench.saver_folder(program, Monitors=mode) as folder:
        xdotool("mousemove", 10, 10)
        launcher = folder.start()
        primary, _ = areas()  # in Primary mode the other monitor is dark
        if not wait_for(lambda: screen.covered(screen.grab(), primary), 30, interval=0.05):
            sys.exit(f"{mode}: the saver did not cover the screen within 30 s")
        pid = bench.find_program_process(launcher, program.name)
        time.sleep(bench.SETTLE_SECONDS)
        server = bench.find_wineserver(prefix)
        used, x_server, window = bench.measure(lambda: bench.prefix_processes(prefix), xorg,
                                               seconds)
        started = bench.start_time(pid)
        xdotool("key", "space")
        if not launcher.wait_exit(10):
            sys.exit(f"{mode}: the saver did not end on a key press")
        _, ticks = bench.read_steps(folder.path / "steps.log")
    figures = {"own": used.get(pid, 0), "wineserver": used.get(server, 0), "X server": x_server}
    figures["total"] = sum(figures.values())
    # The steps taken while the CPU was counted.
    figures["steps"] = bench.ticks_within(ticks, started, window)
    figures["intervals"] = [(b - a) / 1000 for a, b in zip(ticks, ticks[1:])]
    return figures


def main(argv):
    parsed = bench.arguments(argv, 1, 10)
    if parsed is None:
        print(__doc__.strip())
        return 2
    (program,), seconds, rounds = parsed
    prefix = os.environ["WINEPREFIX"]
    xorg = x_server()
    runs = {mode: [] for mode in MODES}
    for round_number in range(rounds):
        for mode in MODES:  # interleaved, so a busy moment weighs on every mode alike
            runs[mode].append(measure(program, mode, seconds, prefix, xorg))
            print(f"  round {round_number + 1}, {mode}: {runs[mode][-1]['total']:.3f} s",
                  flush=True)
    print(f"\nCPU seconds per {seconds:g} s on two monitors (1280x1024 and 1024x768), six fish "
          f"at FishSpeed 1; run with the median total of {rounds}")
    parts = ["own", "wineserver", "X server", "total"]
    print(f"  {'':<10}" + "".join(f"{part:>12}" for part in parts) +
          f"{'ms / step':>12}{'interval':>12}")
    for mode in MODES:
        median = bench.median_run(runs[mode])
        steps = max(1, median["steps"])
        mean = statistics.mean(median["intervals"]) if median["intervals"] else float("nan")
        print(f"  {mode:<10}" + "".join(f"{median[part]:>12.3f}" for part in parts) +
              f"{median['total'] * 1000 / steps:>12.3f}{mean:>10.2f}ms")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
