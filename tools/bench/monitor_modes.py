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
import pathlib
import statistics
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import saver_bench as bench  # noqa: E402
from harness.inputs import xdotool  # noqa: E402
from harness.launcher import SaverFolder  # noqa: E402
from harness.monitors import areas  # noqa: E402
from harness.saver import covered  # noqa: E402
from harness.settings import settings_text  # noqa: E402
from harness.waits import wait_for  # noqa: E402

from harness import screen  # noqa: E402

MODES = ("Each", "Span", "Primary")
SETTLE_SECONDS = 2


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
    settings = settings_text(5) + f"Monitors={mode}\r\n"
    with SaverFolder(program, settings) as folder:
        xdotool("mousemove", 10, 10)
        launcher = folder.start()
        primary, _ = areas()  # in Primary mode the other monitor is dark
        if not wait_for(lambda: covered(screen.grab(), primary), 30, interval=0.05):
            sys.exit(f"{mode}: the saver did not cover the screen within 30 s")
        pid = bench.find_program_process(launcher, program.name)
        time.sleep(SETTLE_SECONDS)
        server = bench.find_wineserver(prefix)
        before = bench.cpu_by_process(bench.prefix_processes(prefix))
        x_before = bench.cpu_seconds(xorg)
        window = [time.clock_gettime(time.CLOCK_BOOTTIME)]
        time.sleep(seconds)
        after = bench.cpu_by_process(bench.prefix_processes(prefix))
        x_after = bench.cpu_seconds(xorg)
        window.append(time.clock_gettime(time.CLOCK_BOOTTIME))
        started = bench.start_time(pid)
        xdotool("key", "space")
        if not launcher.wait_exit(10):
            sys.exit(f"{mode}: the saver did not end on a key press")
        _, ticks = bench.read_steps(folder.path / "steps.log")
    used = {p: after[p] - before.get(p, 0) for p in after}
    figures = {"own": used.get(pid, 0), "wineserver": used.get(server, 0),
               "X server": x_after - x_before}
    figures["total"] = sum(figures.values())
    # The steps taken while the CPU was counted.
    figures["steps"] = bench.ticks_within(ticks, started, window)
    figures["intervals"] = [(b - a) / 1000 for a, b in zip(ticks, ticks[1:])]
    return figures


def main(argv):
    if len(argv) not in (2, 3, 4):
        print(__doc__.strip())
        return 2
    program = pathlib.Path(argv[1]).resolve()
    seconds = float(argv[2]) if len(argv) > 2 else 10
    rounds = int(argv[3]) if len(argv) > 3 else 3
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
        median = sorted(runs[mode], key=lambda f: f["total"])[len(runs[mode]) // 2]
        steps = max(1, median["steps"])
        mean = statistics.mean(median["intervals"]) if median["intervals"] else float("nan")
        print(f"  {mode:<10}" + "".join(f"{median[part]:>12.3f}" for part in parts) +
              f"{median['total'] * 1000 / steps:>12.3f}{mean:>10.2f}ms")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
