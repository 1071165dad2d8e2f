#!/usr/bin/python3
"""Benchmark of the saver under Wine in a virtual 1920x1080 display, beside
a minimal program doing the same work and a floor that only runs a timer.

Usage: saver_bench.py SAVER REFERENCE FLOOR [SECONDS [ROUNDS]]
  (QuillmereBench.exe, QuillmereReference.exe, QuillmereFloor.exe; 20 s, 3 rounds)

Each round runs the floor, the reference and the saver (six fish at the
fastest speed) in turn, each in a fresh display with no wineserver left from
before, and counts the CPU time of every process of the Wine prefix and of
the X server over SECONDS of swimming. It prints the median of each, the
ratio of the saver's share above the floor to the reference's, the
wineserver requests per step of each (from the server's trace), and the
saver's step timing, first frame, exit time and peak memory with the aims.
"""

import pathlib
import statistics
import sys
import tempfile
import time

from benchlib import (HEIGHT, SETTLE_SECONDS, STEP_MS, WIDTH, Run, arguments, display_and_prefix,
                      find_wineserver, measure, median_run, peak_working_set_kib, percentile,
                      prefix_processes, read_steps, start_time)


def report(rows):
    width = max(len(name) for name, _, _ in rows)
    for name, value, aim in rows:
        print(f"  {name:<{width}}  {value:>14}   {aim}")


def measure_cpu(program, prefix, seconds, x_server_label="X server", settings=None):
    """CPU seconds over `seconds` of swimming: the program's own process, the
    wineserver, the rest of the prefix and the X server; for the saver also
    its step log and start and exit figures. `settings`: the settings file's
    text, six fish at the fastest speed unless given."""
    with Run(program, prefix, settings=settings) as run:
        run.launch()
        time.sleep(SETTLE_SECONDS)
        server = find_wineserver(prefix)
        used, x_server, _ = measure(lambda: prefix_processes(prefix), run.xvfb.pid, seconds)
        figures = {
            "own": used.get(run.pid, 0),
            "wineserver": used.get(server, 0),
            "rest of prefix": sum(v for pid, v in used.items() if pid not in (run.pid, server)),
            x_server_label: x_server,
        }
        figures["total"] = sum(figures.values())
        figures["first_seen"] = run.first_seen
        figures["wine_start"] = start_time(run.pid) - run.launched_since_boot
        figures["peak_kib"] = peak_working_set_kib(run.pid)
        figures["exit_ms"] = run.end()
        steps_log = run.folder.path / "steps.log"
        if steps_log.is_file():
            figures["first_frame_us"], figures["ticks"] = read_steps(steps_log)
    return figures


TRACE_SECONDS = 3


def count_requests(path, start, stop):
    """Requests (not replies) in bytes start..stop of a wineserver trace, by name."""
    counts = {}
    with open(path, "rb") as trace:
        trace.seek(start)
        text = trace.read(stop - start).decode(errors="replace")
    for line in text.splitlines()[1:]:  # the first may be cut
        thread, _, rest = line.partition(": ")
        name, paren, arguments = rest.partition("(")
        if len(thread) != 4 or not paren or not name.isidentifier() or arguments.startswith(")"):
            continue
        counts[name] = counts.get(name, 0) + 1
    return counts


def requests_per_step(program, prefix):
    """Wineserver requests of the whole prefix per 25 ms step, by name, from
    the server's own trace over a few seconds of swimming."""
    with tempfile.NamedTemporaryFile(suffix=".trace", delete=False) as trace_file:
        path = pathlib.Path(trace_file.name)
    try:
        with Run(program, prefix, server_trace=path) as run:
            run.launch()
            time.sleep(SETTLE_SECONDS)
            start_offset = path.stat().st_size
            start = time.monotonic()
            time.sleep(TRACE_SECONDS)
            stop_offset = path.stat().st_size
            steps = (time.monotonic() - start) * 1000 / STEP_MS
            run.end()
        counts = count_requests(path, start_offset, stop_offset)
    finally:
        path.unlink(missing_ok=True)
    return {name: count / steps for name, count in counts.items()}


def step_figures(figures):
    ticks = figures.get("ticks") or []
    intervals = [(b - a) / 1000 for a, b in zip(ticks, ticks[1:])]
    if not intervals:
        sys.exit("steps.log holds fewer than two steps")
    return intervals


def run(programs, seconds, rounds, prefix):
    names = list(programs)
    cpu = {name: [] for name in names}
    for round_number in range(rounds):
        for name in names:  # interleaved: floor, reference, saver, then again
            figures = measure_cpu(programs[name], prefix, seconds)
            cpu[name].append(figures)
            print(f"  round {round_number + 1}, {name}: {figures['total']:.3f} s", flush=True)
    requests = {name: requests_per_step(programs[name], prefix) for name in names}
    medians = {name: median_run(cpu[name]) for name in names}
    report_cpu(medians, seconds, rounds)
    report_requests(requests)
    report_saver(medians["saver"], seconds)


def report_cpu(medians, seconds, rounds):
    names = list(medians)
    parts = ["own", "wineserver", "rest of prefix", "X server", "total"]
    print(f"\nCPU seconds per {seconds:g} s of swimming, six fish at FishSpeed 1, "
          f"{WIDTH}x{HEIGHT}; run with the median total of {rounds}")
    print(f"  {'':<16}" + "".join(f"{part:>16}" for part in parts))
    for name in names:
        print(f"  {name:<16}" + "".join(f"{medians[name][part]:>16.3f}" for part in parts))
    floor = medians["floor"]["total"]
    share = {name: medians[name]["total"] - floor for name in names}
    ratio = share["saver"] / share["reference"] if share["reference"] > 0 else float("inf")
    print(f"  share above the floor: reference {share['reference']:.3f} s, "
          f"saver {share['saver']:.3f} s")
    print(f"  ratio saver / reference: {ratio:.2f}   aim <= 1.00 "
          f"{'ok' if ratio <= 1.0 else 'MISSED'}")


def report_requests(requests):
    print(f"\nWineserver requests per step, whole prefix, over {TRACE_SECONDS} s of swimming")
    for name in requests:
        total = sum(requests[name].values())
        top = sorted(requests[name].items(), key=lambda item: -item[1])[:8]
        print(f"  {name:<10} {total:7.1f}   " +
              ", ".join(f"{request} {count:.1f}" for request, count in top))


def report_saver(saver, seconds):
    intervals = step_figures(saver)
    mean = statistics.mean(intervals)
    cpu_aim = 1.6 * seconds / 20
    first_frame_us = saver.get("first_frame_us")
    print(f"\nThe saver (run with the median total), {len(saver['ticks'])} steps")
    report([
        ("CPU, saver's process", f"{saver['own']:.2f} s", ""),
        ("CPU, wineserver", f"{saver['wineserver']:.2f} s", ""),
        ("CPU, X server", f"{saver['X server']:.2f} s", ""),
        ("CPU, all of it", f"{saver['total']:.2f} s",
         f"aim <= {cpu_aim:.2f} s (1.6 s per 20 s) {'ok' if saver['total'] <= cpu_aim else 'MISSED'}"),
        ("step interval, mean", f"{mean:.2f} ms",
         f"aim {STEP_MS} ms +- 1 % {'ok' if abs(mean - STEP_MS) <= STEP_MS / 100 else 'MISSED'}"),
        ("step interval, median", f"{statistics.median(intervals):.2f} ms", ""),
        ("step interval, 95th pct", f"{percentile(intervals, 0.95):.2f} ms", ""),
        ("first frame on screen", f"{saver['first_seen']:.3f} s",
         f"aim about 0.45 s from launch {'ok' if saver['first_seen'] <= 0.5 else 'MISSED'}"),
        ("launch to process start", f"{saver['wine_start']:.3f} s", "Wine's launcher, to 10 ms"),
        ("first frame, steps.log",
         "none" if first_frame_us is None else f"{first_frame_us / 1e6:.3f} s",
         "since the process started"),
        ("key press to exit", f"{saver['exit_ms']:.0f} ms", ""),
        ("peak working set", f"{saver['peak_kib'] / 1024:.1f} MiB", "VmHWM of the saver's process"),
    ])


def main(argv):
    parsed = arguments(argv, 3, 20)
    if parsed is None:
        print(__doc__.strip())
        return 2
    (saver, reference, floor), seconds, rounds = parsed
    programs = {"floor": floor, "reference": reference, "saver": saver}
    with display_and_prefix() as prefix:
        pass  # prepared in a display of its own; each run starts another
    run(programs, seconds, rounds, prefix)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
