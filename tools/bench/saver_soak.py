#!/usr/bin/python3
"""The saver's soak under Wine: six fish at FishSpeed 1 in a private
1920x1080 display for a given time, sampled every minute.

Usage: saver_soak.py SAVER PROBE [MINUTES]   (SAVER: QuillmereBench.exe,
PROBE: QuillmereSoakProbe.exe; 60 minutes by default)

The probe, a Windows program in the same prefix, reads the saver's GDI and
USER objects, handles, private bytes and working set and the step interval
from the saver's step clock each minute. Beside them the script reads the
Linux side of the same process (resident and anonymous memory, open file
descriptors). It prints every sample as it comes, then the first and last
figures and the largest growth of each.
"""

import os
import pathlib
import subprocess
import sys
import time

import benchlib as bench  # beside this one
from xwine.inputs import xdotool

SAMPLE_SECONDS = 60


def linux_side(pid):
    """Resident and anonymous memory (KiB) and descriptors of the Wine process."""
    figures = {}
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                name, _, value = line.partition(":")
                if name in ("VmRSS", "RssAnon"):
                    figures[name] = int(value.split()[0])
        figures["fds"] = len(os.listdir(f"/proc/{pid}/fd"))
    except OSError:
        pass
    return figures


def largest_growth(values):
    """The largest rise from any sample to a later one (0 when none rises)."""
    lowest = values[0]
    growth = 0
    for value in values:
        growth = max(growth, value - lowest)
        lowest = min(lowest, value)
    return growth


def soak(saver, probe, minutes):
    samples = minutes + 1  # one at the start, then one a minute
    with bench.saver_folder(saver) as folder:
        xdotool("mousemove", bench.WIDTH - 10, bench.HEIGHT - 10)
        launcher = folder.start()
        time.sleep(5)  # past the start-up, into steady swimming
        if not launcher.running():
            sys.exit("the saver ended by itself:\n" + launcher.log_tail())
        pid = bench.find_program_process(launcher, saver.name)
        if pid is None:
            sys.exit("cannot find the saver's process")
        sampler = subprocess.Popen(
            [str(bench.TOOLS / "wine-run.sh"), str(probe), saver.name, str(SAMPLE_SECONDS),
             str(samples)], stdout=subprocess.PIPE, text=True)
        header = sampler.stdout.readline().split()
        if not header:
            sys.exit("the probe found no saver")
        names = [name.partition(":")[0] for name in header] + ["VmRSS", "RssAnon", "fds"]
        print("sources: " + ", ".join(h for h in header if ":" in h))
        print("minute " + " ".join(names), flush=True)
        rows = []
        for line in sampler.stdout:
            values = [float(v) for v in line.split()]
            side = linux_side(pid)
            values += [side.get("VmRSS", -1), side.get("RssAnon", -1), side.get("fds", -1)]
            rows.append(dict(zip(names, values)))
            print(f"{len(rows) - 1:6d} " + " ".join(f"{v:g}" for v in values), flush=True)
        sampler.wait()
        still_running = launcher.running()
        xdotool("key", "space")
        launcher.wait_exit(10)
    if not still_running:
        print("the saver ended before the soak did")
    if len(rows) < 2:
        sys.exit("fewer than two samples")
    summarise(rows, names)


def summarise(rows, names):
    # Step figures of the first sample cover the time before the probe started.
    steady = rows[1:]
    print(f"\n{len(rows) - 1} minutes, six fish, FishSpeed 1, "
          f"{bench.WIDTH}x{bench.HEIGHT}")
    print(f"  {'figure':<16} {'first':>10} {'last':>10} {'largest growth':>15}")
    for name in names:
        if name in ("steps", "mean_ms", "longest_ms"):
            continue
        values = [row[name] for row in rows]
        print(f"  {name:<16} {values[0]:>10g} {values[-1]:>10g} {largest_growth(values):>15g}")
    if "mean_ms" in names:
        means = [row["mean_ms"] for row in steady]
        longest = [row["longest_ms"] for row in steady]
        steps = [row["steps"] for row in steady]
        print(f"  {'step mean, ms':<16} {means[0]:>10.3f} {means[-1]:>10.3f}"
              f"   range {min(means):.3f} to {max(means):.3f}")
        print(f"  {'longest step, ms':<16} {longest[0]:>10.3f} {longest[-1]:>10.3f}"
              f"   worst {max(longest):.3f}")
        print(f"  {'steps a minute':<16} {steps[0]:>10g} {steps[-1]:>10g}"
              f"   fewest {min(steps):g}")


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__.strip())
        return 2
    saver = pathlib.Path(argv[1]).resolve()
    probe = pathlib.Path(argv[2]).resolve()
    minutes = int(argv[3]) if len(argv) == 4 else 60
    with bench.display_and_prefix():
        soak(saver, probe, minutes)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
