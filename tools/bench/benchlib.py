"""What every benchmark script imports: the /proc readings of a process
(CPU, start, memory, wake-ups, the processes of a Wine prefix), a private
display and the Wine prefix in it, one run of a program in a fresh display
and wineserver, the CPU used over a window of time, and the run with the
median total. The scripts in this folder measure; this library only reads.
"""

import contextlib
import os
import pathlib
import subprocess
import sys
import time

TOOLS = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(TOOLS / "lib"))

from xwine import screen  # noqa: E402
from xwine.inputs import xdotool  # noqa: E402
from xwine.program import ProgramFolder, wait_for  # noqa: E402
from xwine.saver_settings import INI_NAME, settings_text  # noqa: E402
from xwine.wine import wine_environment  # noqa: E402

WIDTH, HEIGHT = 1920, 1080
STEP_MS = 25  # FishSpeed 1
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")
SETTLE_SECONDS = 2


# --- /proc -------------------------------------------------------------------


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


def wakeups(pid):
    """Voluntary context switches of every thread of a process so far: each
    is a sleep that something ended."""
    total = 0
    for task in pathlib.Path(f"/proc/{pid}/task").iterdir():
        try:
            for line in (task / "status").read_text().splitlines():
                if line.startswith("voluntary_ctxt_switches:"):
                    total += int(line.split()[1])
        except OSError:
            pass
    return total


# --- the saver's own step log --------------------------------------------------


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


# --- the display and the prefix ------------------------------------------------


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
    """A private display with the window manager; pid is its X server's.
    Its holder stops it and Wine in it on kill()."""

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


def arguments(argv, programs, seconds, rounds=3):
    """A script's command line, PROGRAM... [SECONDS [ROUNDS]] with `programs`
    paths first: (the programs' resolved paths, the seconds, the rounds), the
    defaults where they are left out; None when the words do not fit."""
    words = argv[1:]
    if not programs <= len(words) <= programs + 2:
        return None
    paths = [pathlib.Path(word).resolve() for word in words[:programs]]
    rest = words[programs:]
    return (paths, float(rest[0]) if rest else seconds,
            int(rest[1]) if len(rest) > 1 else rounds)

@contextlib.contextmanager
def display_and_prefix():
    """A private display with the project's prefix prepared in it, made the
    current one for the block; the display goes after it, whatever the block
    did. Yields the prefix."""
    display = VirtualDisplay()
    try:
        os.environ["DISPLAY"] = display.name
        yield adopt_wine_environment()
    finally:
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
        display.kill()
        display.wait()


def adopt_wine_environment():
    """Takes over the project's Wine environment (tools/wine-env.sh) and
    prepares its prefix in the current display; returns the prefix."""
    os.environ.update(wine_environment())
    subprocess.run([str(TOOLS / "wine-env.sh"), "true"], check=True)
    return os.environ["WINEPREFIX"]




# --- one run and what it used ----------------------------------------------------


def saver_folder(program, settings=None, **more):
    """The program in a folder of its own with `settings` (a settings file's
    text), or else six fish (and more settings)."""
    return ProgramFolder(program, {INI_NAME: settings or settings_text(5, **more)})


class Run:
    """One program in a fresh display and a fresh wineserver: the display,
    the warm prefix (Wine's services up, as on a desktop) and the program's
    launcher, with the settings file's text `settings` (six fish, the
    fastest, unless given). Whatever fails on the way in, what was started is
    stopped."""

    def __init__(self, program, prefix, server_trace=None, settings=None):
        self.program = program
        self.prefix = prefix
        self.server_trace = server_trace
        self.settings = settings
        self.started = []  # what __exit__ stops, last first

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], stderr=subprocess.DEVNULL)
        self.xvfb = VirtualDisplay()
        self.started.append(lambda: (self.xvfb.kill(), self.xvfb.wait()))
        os.environ["DISPLAY"] = self.xvfb.name
        # A server that stays up between the warm-up and the program, as a
        # desktop's would; with a trace file it writes every request there.
        server = ["wineserver", "-f", "-p"] + (["-d1"] if self.server_trace else [])
        self.trace = open(self.server_trace or os.devnull, "w")
        self.started.append(self.trace.close)
        self.server = subprocess.Popen(server, stdout=subprocess.DEVNULL, stderr=self.trace)
        self.started.append(lambda: (subprocess.run(["wineserver", "-k"],
                                                    stderr=subprocess.DEVNULL),
                                     self.server.wait()))
        if not wait_for(lambda: find_wineserver(self.prefix), 10, interval=0.02):
            sys.exit("the wineserver did not start")
        self.folder = saver_folder(self.program, self.settings).__enter__()
        self.started.append(lambda: self.folder.__exit__(None, None, None))
        # The warm-up: the saver's "/p" ends at once, after Wine's services started.
        with saver_folder(self.program.parent / "QuillmereBench.exe") as warm_up:
            warm_up.start("/p").wait_exit(60)
        xdotool("mousemove", WIDTH - 10, HEIGHT - 10)

    def __exit__(self, *_):
        while self.started:
            self.started.pop()()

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
    return (screen.covered(frame) and bool(frame.non_blue_rows()) == fish) or not launcher.running()


def measure(pids, x_server, seconds):
    """The CPU seconds each of pids() and the X server use over the next
    `seconds`, scaled to exactly that long: ({pid: seconds}, X server's
    seconds, the window on the boot-time clock)."""
    before = cpu_by_process(pids())
    x_before = cpu_seconds(x_server)
    window = [time.clock_gettime(time.CLOCK_BOOTTIME)]
    start = time.monotonic()
    time.sleep(seconds)
    after = cpu_by_process(pids())
    x_after = cpu_seconds(x_server)
    window.append(time.clock_gettime(time.CLOCK_BOOTTIME))
    scale = seconds / (time.monotonic() - start)
    used = {pid: (after[pid] - before.get(pid, 0)) * scale for pid in after}
    return used, (x_after - x_before) * scale, window


def median_run(runs, key="total"):
    """Of several runs' figures, the run whose key is the median."""
    return sorted(runs, key=lambda figures: figures[key])[len(runs) // 2]
