#!/usr/bin/python3
"""Benchmark of the saver under Wine in a virtual 1920x1080 display: CPU
cost, step timing, time to the first frame, time to exit and peak memory.

Usage: saver_bench.py PROGRAM [SECONDS]   (PROGRAM: QuillmereBench.exe; 20 s by default)

Six fish at the fastest speed run for SECONDS with nothing else touching the
display; then a key press ends the saver. The figures are printed with the
aims beside them.
"""

import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "e2e"))

import screen  # noqa: E402
from saver_process import SaverFolder, settings_text, wait_for, xdotool  # noqa: E402

WIDTH, HEIGHT = 1920, 1080
STEP_MS = 25  # FishSpeed 1
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


def start_display():
    """A private Xvfb; its display number and process."""
    with tempfile.TemporaryFile() as numbers:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(numbers.fileno()), "-screen", "0",
                                 f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                                pass_fds=[numbers.fileno()], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

        def number():
            numbers.seek(0)
            return numbers.read().strip()

        display = wait_for(number, 10)
    if not display:
        xvfb.kill()
        sys.exit("Xvfb did not start")
    return f":{display.decode()}", xvfb


def ensure_prefix(prefix):
    if not pathlib.Path(prefix, "system.reg").is_file():
        print(f"Creating the Wine prefix in {prefix}")
        subprocess.run(["wine", "wineboot", "--init"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"])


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


def first_fish_on_screen(launcher):
    """A grab that shows the blue background and at least one fish."""
    frame = screen.grab()
    opaque = len(frame.non_blue_rows())
    return 0 < opaque <= frame.height * 3 // 4 or not launcher.running()


def read_steps(path):
    """Microseconds since the process started: the first painted frame (None
    when there was none, written as -1), then the tick of every step."""
    values = [int(line) for line in path.read_text().split()]
    if not values:
        return None, []
    return (values[0] if values[0] >= 0 else None), values[1:]


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def report(rows):
    width = max(len(name) for name, _, _ in rows)
    for name, value, aim in rows:
        print(f"  {name:<{width}}  {value:>14}   {aim}")


def run(program, seconds, prefix, x_server):
    # Wine's own services stay up between the warm-up and the measured run, as
    # a desktop's would; the saver's own start is what is timed. A server that
    # already runs refuses the request, and stays up as long as the saver runs.
    subprocess.run(["wineserver", "-p"], stderr=subprocess.DEVNULL)
    with SaverFolder(program, settings_text(5)) as folder:
        folder.start("/p").wait_exit(60)
        (folder.path / "steps.log").unlink(missing_ok=True)
        xdotool("mousemove", WIDTH - 10, HEIGHT - 10)
        launched = time.monotonic()
        launched_since_boot = time.clock_gettime(time.CLOCK_BOOTTIME)
        launcher = folder.start()
        if not wait_for(lambda: first_fish_on_screen(launcher), 30, interval=0.01):
            sys.exit("no fish on screen within 30 s")
        first_seen = time.monotonic() - launched
        if not launcher.running():
            sys.exit("the saver ended by itself:\n" + launcher.log_tail())
        saver = find_program_process(launcher, program.name)
        server = find_wineserver(prefix)
        if saver is None or server is None:
            sys.exit(f"cannot find the saver's process ({saver}) or the wineserver ({server})")
        wine_start = start_time(saver) - launched_since_boot
        watched = {"saver": saver, "wineserver": server, "X server": x_server}
        before = {name: cpu_seconds(pid) for name, pid in watched.items()}
        start = time.monotonic()
        time.sleep(seconds)
        after = {name: cpu_seconds(pid) for name, pid in watched.items()}
        elapsed = time.monotonic() - start
        peak_kib = peak_working_set_kib(saver)
        pressed = time.monotonic()
        xdotool("key", "space")
        if not wait_for(lambda: not alive(saver), 10, interval=0.002):
            sys.exit("the saver did not end within 10 s of a key press")
        exit_ms = (time.monotonic() - pressed) * 1000
        launcher.wait_exit(10)
        steps_log = folder.path / "steps.log"
        if not steps_log.is_file():
            sys.exit(f"the saver left no {steps_log.name}")
        first_frame_us, ticks = read_steps(steps_log)

    per_minute = {name: (after[name] - before[name]) * 60 / elapsed for name in watched}
    total = sum(per_minute.values())
    intervals = [(b - a) / 1000 for a, b in zip(ticks, ticks[1:])]
    if not intervals:
        sys.exit("steps.log holds fewer than two steps")
    mean = statistics.mean(intervals)
    cpu_aim = 1.6 * 60 / 20
    print(f"Six fish, FishSpeed 1, {WIDTH}x{HEIGHT}, {elapsed:.1f} s of swimming, "
          f"{len(ticks)} steps")
    report([
        ("CPU, saver", f"{per_minute['saver']:.2f} s/min", ""),
        ("CPU, wineserver", f"{per_minute['wineserver']:.2f} s/min", ""),
        ("CPU, X server", f"{per_minute['X server']:.2f} s/min", ""),
        ("CPU, total", f"{total:.2f} s/min",
         f"aim <= {cpu_aim:.1f} s/min (1.6 s per 20 s) {'ok' if total <= cpu_aim else 'MISSED'}"),
        ("step interval, mean", f"{mean:.2f} ms",
         f"aim {STEP_MS} ms +- 1 % {'ok' if abs(mean - STEP_MS) <= STEP_MS / 100 else 'MISSED'}"),
        ("step interval, median", f"{statistics.median(intervals):.2f} ms", ""),
        ("step interval, 95th pct", f"{percentile(intervals, 0.95):.2f} ms", ""),
        ("first frame on screen", f"{first_seen:.3f} s",
         f"aim about 0.45 s from launch {'ok' if first_seen <= 0.5 else 'MISSED'}"),
        ("launch to process start", f"{wine_start:.3f} s", "Wine's launcher, to 10 ms"),
        ("first frame, steps.log",
         "none" if first_frame_us is None else f"{first_frame_us / 1e6:.3f} s",
         "since the process started"),
        ("key press to exit", f"{exit_ms:.0f} ms", ""),
        ("peak working set", f"{peak_kib / 1024:.1f} MiB", "VmHWM of the saver's process"),
    ])


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip())
        return 2
    program = pathlib.Path(argv[1]).resolve()
    seconds = float(argv[2]) if len(argv) == 3 else 20
    root = pathlib.Path(__file__).resolve().parents[1]
    prefix = os.environ.setdefault("WINEPREFIX", str(root / "build" / "wine"))
    os.environ.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
    os.environ.setdefault("WINEDEBUG", "-all")
    display, xvfb = start_display()
    os.environ["DISPLAY"] = display
    try:
        ensure_prefix(prefix)
        run(program, seconds, prefix, xvfb.pid)
    finally:
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
        xvfb.kill()
        xvfb.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
