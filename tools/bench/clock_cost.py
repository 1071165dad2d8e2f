#!/usr/bin/python3
"""What the clock on the water costs: the benchmark build at the fastest
speed in a private 1920x1080 virtual display, for SECONDS each, in turn:
five fish, five fish with the clock (ShowClock=True), and six fish.

Usage: clock_cost.py SAVER [SECONDS [ROUNDS]]   (QuillmereBench.exe; 20 s, 3 rounds)

It prints, for the run with the median total CPU of each, the CPU seconds
of the saver's process, the wineserver, the rest of the prefix and the X
server, side by side; then the clock's cost (with it less without) beside
that of one more fish (six less five), with the aim: the clock costs no
more than one more fish.
"""

import sys

import benchlib as bench  # beside this one
from saver_bench import measure_cpu
from xwine.saver_settings import settings_text

# Each run's name and its settings file.
RUNS = (("five fish", settings_text(4)),
        ("five fish, clock", settings_text(4, ShowClock="True")),
        ("six fish", settings_text(5)))
PARTS = ("own", "wineserver", "rest of prefix", "X server", "total")


def main(argv):
    parsed = bench.arguments(argv, 1, 20)
    if parsed is None:
        print(__doc__.strip())
        return 2
    (saver,), seconds, rounds = parsed
    with bench.display_and_prefix() as prefix:
        pass  # prepared in a display of its own; each run starts another

    figures = {name: [] for name, _ in RUNS}
    for round_number in range(rounds):
        for name, settings in RUNS:  # interleaved, so a busy moment of the machine hits all
            cpu = measure_cpu(saver, prefix, seconds, settings=settings)
            figures[name].append(cpu)
            print(f"  round {round_number + 1}, {name}: {cpu['total']:.3f} s", flush=True)

    medians = {name: bench.median_run(figures[name]) for name, _ in RUNS}
    print(f"\nCPU seconds per {seconds:g} s of swimming at FishSpeed 1, "
          f"{bench.WIDTH}x{bench.HEIGHT}; run with the median total of {rounds}")
    print(f"  {'':<18}" + "".join(f"{part:>16}" for part in PARTS))
    for name, _ in RUNS:
        print(f"  {name:<18}" + "".join(f"{medians[name][part]:>16.3f}" for part in PARTS))
    clock = medians["five fish, clock"]["total"] - medians["five fish"]["total"]
    fish = medians["six fish"]["total"] - medians["five fish"]["total"]
    verdict = "ok" if clock <= max(fish, 0) else "MISSED"
    print(f"  the clock: {clock:+.3f} s; one more fish: {fish:+.3f} s   "
          f"aim: the clock <= one more fish {verdict}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
