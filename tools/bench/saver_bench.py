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

import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

TOOLS = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(TOOLS.parent / "tests" / "e2e"))

from harness import screen  # noqa: E402
from harness.inputs import xdotool  # noqa: E402
from harness.launcher import SaverFolder  # noqa: E402
from harness.saver import covered  # noqa: E402
from harness.settings import settings_text  # noqa: E402
from harness.waits import wait_for  # noqa: E402
from harness.wine import wine_environment  # noqa: E402

WIDTH, HEIGHT = 1920, 1080
STEP_MS = 25  # FishSpeed 1
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


# Starts the display as every script does (tools/lib/wine-display.sh) and
# holds it until told to end: the display, then its X server's process.
DISPLAY_HOLDER = """
source "$1/tools/lib/wine-display.sh"
trap 'kill "$holding"; stop_display; rm -rf "$display_work"; exit 0' TERM
start_display "$2" || exit 1
echo "$DISPLAY ${display_pids[0]}"
sleep infinity &
holding=$!
wait "$holding"
"""


class VirtualDisplay:
    """A private display with the window manager; pid is its X server's."""

    def __init__(self):
        self.holder = subprocess.Popen(["bash", "-c", DISPLAY_HOLDER, "bash", str(TOOLS.parent),
                                        f"{WIDTH}x{HEIGHT}"], stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, text=True)
        self.name, _, pid = self.holder.stdout.readline().strip().partition(" ")
        if not pid:
            self.holder.wait()
            sys.exit("the virtual display did not start")
        self.pid = int(pid)

    def kill(self):
        self.holder.terminate()

    def wait(self):
        self.holder.wait()


def start_display():
    """A private display; its name and the display itself."""
    display = VirtualDisplay()
    return display.name, display


def adopt_wine_environment():
    """Takes over the project's Wine environment (tools/wine-env.sh) and
    prepares its prefix in the current display; returns the prefix."""
    os.environ.update(wine_environment())
    subprocess.run([str(TOOLS / "wine-env.sh"), "true"], check=True)
    return os.environ["WINEPREFIX"]


def cpu_seconds(pid):
    """User plus system time of a process so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND


def start_time(pid):
    """When a process started, in seconds on the boot-time clock."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[19]) / TICKS_PER_SECOND


def peak_working_set_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def processes():
    for entry in pathlib.Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                yield int(entry.name), (entry / "cmdline").read_bytes().split(b"\0")
            except OSError:
                pass


def find_program_process(launcher, name):
    """The Wine process that runs the program: the launcher's child, in its
    process group, named after the program."""
    group = os.getpgid(launcher.process.pid)
    for pid, command in processes():
        try:
            if os.getpgid(pid) == group and command[0].decode(errors="replace").endswith(name):
                return pid
        except (OSError, IndexError):
            pass
    return None


def find_wineserver(prefix):
    for pid, command in processes():
        if command and pathlib.Path(command[0].decode(errors="replace")).name.startswith(
                "wineserver"):
            try:
                environ = pathlib.Path(f"/proc/{pid}/environ").read_bytes().split(b"\0")
            except OSError:
                continue
            if f"WINEPREFIX={prefix}".encode() in environ:
                return pid
    return None


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def read_steps(path):
    """Microseconds since the process started: the first painted frame (None
    when there was none, written as -1), then the tick of every step."""
    values = [int(line) for line in path.read_text().split()]
    if not values:
        return None, []
    return (values[0] if values[0] >= 0 else None), values[1:]


def ticks_within(ticks, started, window):
    """How many of read_steps' ticks fell inside `window` (two CLOCK_BOOTTIME
    readings) of a process that started at `started` on the same clock."""
    return sum(window[0] <= started + tick / 1e6 <= window[1] for tick in ticks)


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def report(rows):
    width = max(len(name) for name, _, _ in rows)
    for name, value, aim in rows:
        print(f"  {name:<{width}}  {value:>14}   {aim}")


def prefix_processes(prefix):
    """Every Wine process of the prefix: the programs, Wine's services and the
    wineserver. Not the X server or the scripts, which share its environment."""
    marker = f"WINEPREFIX={prefix}".encode()
    for pid, _ in processes():
        try:
            executable = os.path.basename(os.readlink(f"/proc/{pid}/exe"))
            if not executable.startswith("wine"):
                continue
            environ = pathlib.Path(f"/proc/{pid}/environ").read_bytes().split(b"\0")
        except OSError:
            continue
        if marker in environ:
            yield pid


def cpu_by_process(pids):
    figures = {}
    for pid in pids:
        try:
            figures[pid] = cpu_seconds(pid)
        except OSError:
            pass
    return figures


class Run:
    """One program in a fresh display and a fresh wineserver: the display,
    the warm prefix (Wine's services up, as on a desktop) and the program's
    launcher."""

    def __init__(self, program, prefix, server_trace=None):
        self.program = program
        self.prefix = prefix
        self.server_trace = server_trace

    def __enter__(self):
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], stderr=subprocess.DEVNULL)
        self.display, self.xvfb = start_display()
        os.environ["DISPLAY"] = self.display
        # A server that stays up between the warm-up and the program, as a
        # desktop's would; with a trace file it writes every request there.
        server = ["wineserver", "-f", "-p"] + (["-d1"] if self.server_trace else [])
        self.trace = open(self.server_trace or os.devnull, "w")
        self.server = subprocess.Popen(server, stdout=subprocess.DEVNULL, stderr=self.trace)
        if not wait_for(lambda: find_wineserver(self.prefix), 10, interval=0.02):
            sys.exit("the wineserver did not start")
        self.folder = SaverFolder(self.program, settings_text(5)).__enter__()
        # The warm-up: the saver's "/p" ends at once, after Wine's services started.
        warm_up = SaverFolder(self.program.parent / "QuillmereBench.exe", settings_text(5))
        with warm_up:
            warm_up.start("/p").wait_exit(60)
        xdotool("mousemove", WIDTH - 10, HEIGHT - 10)
        return self

    def __exit__(self, *_):
        self.folder.__exit__(None, None, None)
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
        self.server.wait()
        self.trace.close()
        self.xvfb.kill()
        self.xvfb.wait()

    def launch(self):
        self.launched = time.monotonic()
        self.launched_since_boot = time.clock_gettime(time.CLOCK_BOOTTIME)
        self.launcher = self.folder.start()
        fish = self.program.name != "QuillmereFloor.exe"
        if not wait_for(lambda: on_screen(self.launcher, fish), 30, interval=0.01):
            sys.exit(f"{self.program.name}: nothing on screen within 30 s")
        self.first_seen = time.monotonic() - self.launched
        if not self.launcher.running():
            sys.exit(f"{self.program.name} ended by itself:\n" + self.launcher.log_tail())
        self.pid = find_program_process(self.launcher, self.program.name)
        if self.pid is None:
            sys.exit(f"cannot find the process of {self.program.name}")

    def end(self):
        """Presses a key; how long the program took to go, in ms."""
        pressed = time.monotonic()
        xdotool("key", "space")
        if not wait_for(lambda: not alive(self.pid), 10, interval=0.002):
            sys.exit(f"{self.program.name} did not end within 10 s of a key press")
        exit_ms = (time.monotonic() - pressed) * 1000
        self.launcher.wait_exit(10)
        return exit_ms


def on_screen(launcher, fish):
    """The whole screen is the blue window, with fish on it or without any."""
    frame = screen.grab()
    return (covered(frame) and bool(frame.non_blue_rows()) == fish) or not launcher.running()


SETTLE_SECONDS = 2


def measure_cpu(program, prefix, seconds, x_server_label="X server"):
    """CPU seconds over `seconds` of swimming: the program's own process, the
    wineserver, the rest of the prefix and the X server; for the saver also
    its step log and start and exit figures."""
    with Run(program, prefix) as run:
        run.launch()
        time.sleep(SETTLE_SECONDS)
        server = find_wineserver(prefix)
        before = cpu_by_process(prefix_processes(prefix))
        x_before = cpu_seconds(run.xvfb.pid)
        start = time.monotonic()
        time.sleep(seconds)
        after = cpu_by_process(prefix_processes(prefix))
        x_after = cpu_seconds(run.xvfb.pid)
        elapsed = time.monotonic() - start
        used = {pid: after[pid] - before.get(pid, 0) for pid in after}
        figures = {
            "own": used.get(run.pid, 0) * seconds / elapsed,
            "wineserver": used.get(server, 0) * seconds / elapsed,
            "rest of prefix":
                sum(v for pid, v in used.items() if pid not in (run.pid, server)) * seconds /
                elapsed,
            x_server_label: (x_after - x_before) * seconds / elapsed,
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

    def median_run(name):
        ordered = sorted(cpu[name], key=lambda f: f["total"])
        return ordered[len(ordered) // 2]

    medians = {name: median_run(name) for name in names}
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

    print(f"\nWineserver requests per step, whole prefix, over {TRACE_SECONDS} s of swimming")
    for name in names:
        total = sum(requests[name].values())
        top = sorted(requests[name].items(), key=lambda item: -item[1])[:8]
        print(f"  {name:<10} {total:7.1f}   " +
              ", ".join(f"{request} {count:.1f}" for request, count in top))

    saver = medians["saver"]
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
    if len(argv) not in (4, 5, 6):
        print(__doc__.strip())
        return 2
    programs = {
        "floor": pathlib.Path(argv[3]).resolve(),
        "reference": pathlib.Path(argv[2]).resolve(),
        "saver": pathlib.Path(argv[1]).resolve(),
    }
    seconds = float(argv[4]) if len(argv) > 4 else 20
    rounds = int(argv[5]) if len(argv) > 5 else 3
    display, xvfb = start_display()
    os.environ["DISPLAY"] = display
    try:
        prefix = adopt_wine_environment()
    finally:
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
        xvfb.kill()
        xvfb.wait()
    run(programs, seconds, rounds, prefix)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
