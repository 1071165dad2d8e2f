#!/usr/bin/python3
"""What the aquarium's window costs beside the saver: the benchmark build,
six fish at the fastest speed, in a private 1920x1080 virtual display, as
the saver (full screen), as a window of 800x600, maximised and minimised,
for SECONDS each.

Usage: aquarium_window.py PROGRAM [SECONDS [ROUNDS]]
  (QuillmereBench.exe; 20 s, 3 rounds)

It prints, for the run with the median total CPU of each, the CPU seconds of
the program's own process, the wineserver, the rest of the prefix and the X
server (as saver_bench.py measures the saver), the frame timer's ticks and
the program's wake-ups (voluntary context switches).
"""

import sys
import time

import benchlib as bench  # beside this one
from xwine.inputs import xdotool
from xwine.program import wait_for
from xwine.screen import run_x_client

STATES = ("saver", "window 800x600", "maximised", "minimised")


def aquarium_window():
    """The aquarium's window on the X screen, or None."""
    try:
        found = run_x_client(["xdotool", "search", "--onlyvisible", "--name", "^Quillmere$"])
    except RuntimeError:
        return None
    return next(iter(int(line) for line in found.stdout.decode().split()), None)


def width_of(window):
    shell = run_x_client(["xdotool", "getwindowgeometry", "--shell", str(window)])
    values = dict(line.split("=", 1) for line in shell.stdout.decode().split())
    return int(values["WIDTH"])


def open_window(run, state):
    """Starts "/w" in the run's folder and puts its window in the state."""
    run.launched_since_boot = time.clock_gettime(time.CLOCK_BOOTTIME)
    run.launcher = run.folder.start("/w")
    window = wait_for(aquarium_window, 30)
    if window is None:
        sys.exit("no aquarium window within 30 s:\n" + run.launcher.log_tail())
    run.pid = bench.find_program_process(run.launcher, run.program.name)
    if state == "maximised":
        # Through its system menu, as a person may maximise it.
        xdotool("windowactivate", "--sync", window)
        xdotool("key", "alt+space")
        time.sleep(0.5)
        xdotool("key", "x")
        if not wait_for(lambda: width_of(window) >= bench.WIDTH, 10):
            sys.exit("the window did not maximise")
    elif state == "minimised":
        xdotool("windowminimize", "--sync", window)
    return window


def close_window(run, window):
    xdotool("windowactivate", "--sync", window)
    xdotool("key", "alt+F4")
    if not run.launcher.wait_exit(10):
        sys.exit("the aquarium did not end within 10 s of Alt+F4")


def measure(program, prefix, seconds, state):
    with bench.Run(program, prefix) as run:
        window = None
        if state == "saver":
            run.launch()
        else:
            window = open_window(run, state)
        time.sleep(bench.SETTLE_SECONDS)
        server = bench.find_wineserver(prefix)
        woke_before = bench.wakeups(run.pid)
        used, x_server, span = bench.measure(lambda: bench.prefix_processes(prefix),
                                             run.xvfb.pid, seconds)
        woke = bench.wakeups(run.pid) - woke_before
        started = bench.start_time(run.pid)
        figures = {
            "own": used.get(run.pid, 0),
            "wineserver": used.get(server, 0),
            "rest": sum(v for pid, v in used.items() if pid not in (run.pid, server)),
            "X server": x_server,
        }
        figures["total"] = sum(figures.values())
        figures["wake-ups"] = woke
        if window is None:
            run.end()
        else:
            close_window(run, window)
        _, ticks = bench.read_steps(run.folder.path / "steps.log")
        figures["ticks"] = bench.ticks_within(ticks, started, span)
    return figures


def main(argv):
    parsed = bench.arguments(argv, 1, 20)
    if parsed is None:
        print(__doc__.strip())
        return 2
    (program,), seconds, rounds = parsed
    with bench.display_and_prefix() as prefix:
        pass  # prepared in a display of its own; each run starts another

    runs = {state: [] for state in STATES}
    for round_number in range(rounds):
        for state in STATES:  # interleaved, so a busy moment weighs on each alike
            runs[state].append(measure(program, prefix, seconds, state))
            print(f"  round {round_number + 1}, {state}: {runs[state][-1]['total']:.3f} s",
                  flush=True)
    medians = {state: bench.median_run(figures) for state, figures in runs.items()}
    columns = ["own", "wineserver", "rest", "X server", "total", "ticks", "wake-ups"]
    print(f"\nThe aquarium's window beside the saver: six fish at FishSpeed 1, "
          f"{bench.WIDTH}x{bench.HEIGHT} display, {seconds:g} s each; run with the median total "
          f"CPU of {rounds}. CPU in seconds.")
    print(f"  {'':<16}" + "".join(f"{column:>12}" for column in columns))
    for state, figures in medians.items():
        print(f"  {state:<16}" + "".join(
            f"{figures[c]:>12}" if isinstance(figures[c], int) else f"{figures[c]:>12.3f}"
            for c in columns))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
