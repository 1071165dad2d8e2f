#!/usr/bin/python3
"""What the saver costs in each power state: the benchmark build, six fish
at the fastest speed, in a private 1920x1080 virtual display, with the
display on, with it off and with battery saver on, for SECONDS each.

Usage: power_states.py SAVER SIGNAL [SECONDS [ROUNDS]]
  (QuillmereBench.exe, QuillmerePowerSignal.exe; 10 s, 3 rounds)

Wine sends no power notification, so once the fish swim, SIGNAL hands the
saver's windows the one the system would send. It prints, for the run with
the median total CPU of each state, the wake-ups (voluntary context switches
of every thread) of the saver's process and of the wineserver, the CPU
seconds of the saver, the wineserver and the X server, and the frame timer's ticks;
then the aims: no wake-up at all while the display is off, and on battery
saver at most half the drawing CPU (the CPU above the display-off run).
"""

import subprocess
import sys
import time

import benchlib as bench  # beside this one

# The state's name and the signal that brings it (none: as the saver starts).
STATES = (("display on", None), ("display off", "display-off"),
          ("battery saver", "battery-saver-on"))
SETTLE_SECONDS = 2


def measure(saver, signal, state_signal, seconds, prefix):
    with bench.Run(saver, prefix) as run:
        run.launch()
        if state_signal is not None:
            sent = subprocess.run([str(bench.TOOLS / "wine-run.sh"), str(signal), state_signal],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            if sent.returncode != 0:
                sys.exit(f"{state_signal}: no saver window took it")
        time.sleep(SETTLE_SECONDS)
        server = bench.find_wineserver(prefix)
        woke_before = (bench.wakeups(run.pid), bench.wakeups(server))
        used, x_server, window = bench.measure(lambda: [run.pid, server], run.xvfb.pid, seconds)
        woke_after = (bench.wakeups(run.pid), bench.wakeups(server))
        started = bench.start_time(run.pid)
        run.end()
        _, ticks = bench.read_steps(run.folder.path / "steps.log")
    figures = {
        "saver wake-ups": woke_after[0] - woke_before[0],
        "server wake-ups": woke_after[1] - woke_before[1],
        "saver": used.get(run.pid, 0),
        "wineserver": used.get(server, 0),
        "X server": x_server,
        "ticks": bench.ticks_within(ticks, started, window),
    }
    figures["total"] = figures["saver"] + figures["wineserver"] + figures["X server"]
    return figures


def main(argv):
    parsed = bench.arguments(argv, 2, 10)
    if parsed is None:
        print(__doc__.strip())
        return 2
    (saver, signal), seconds, rounds = parsed
    with bench.display_and_prefix() as prefix:
        pass  # prepared in a display of its own; each run starts another

    runs = {name: [] for name, _ in STATES}
    for round_number in range(rounds):
        for name, state_signal in STATES:  # interleaved, so a busy moment weighs on each alike
            runs[name].append(measure(saver, signal, state_signal, seconds, prefix))
            print(f"  round {round_number + 1}, {name}: {runs[name][-1]['total']:.3f} s, "
                  f"{runs[name][-1]['saver wake-ups']} wake-ups", flush=True)
    medians = {name: bench.median_run(figures) for name, figures in runs.items()}

    report(medians, seconds, rounds)
    return 0


def report(medians, seconds, rounds):
    columns = ["saver wake-ups", "server wake-ups", "saver", "wineserver", "X server", "total",
               "ticks"]
    print(f"\nPower states: six fish at FishSpeed 1, {bench.WIDTH}x{bench.HEIGHT}, {seconds:g} s "
          f"each; run with the median total CPU of {rounds}. CPU in seconds.")
    print(f"  {'':<14}" + "".join(f"{column:>16}" for column in columns))
    for name, figures in medians.items():
        print(f"  {name:<14}" + "".join(
            f"{figures[c]:>16}" if isinstance(figures[c], int) else f"{figures[c]:>16.3f}"
            for c in columns))

    on, off, saving = (medians[name] for name, _ in STATES)
    asleep = off["saver wake-ups"]
    print(f"  display off: {asleep} wake-ups of the saver, {off['ticks']} ticks   aim 0 "
          f"{'ok' if asleep == 0 and off['ticks'] == 0 else 'MISSED'}")
    drawing_on = on["total"] - off["total"]
    drawing_saving = saving["total"] - off["total"]
    share = drawing_saving / drawing_on if drawing_on > 0 else float("inf")
    print(f"  battery saver: drawing CPU (above display off) {drawing_saving:.3f} s against "
          f"{drawing_on:.3f} s, {share:.2f} of it   aim <= 0.50 "
          f"{'ok' if share <= 0.5 else 'MISSED'}")
    print(f"  battery saver: all CPU {saving['total'] / on['total']:.2f} of the display on's, "
          f"{saving['ticks'] / max(1, on['ticks']):.2f} of its ticks")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
