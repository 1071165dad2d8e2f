"""One copy of the saver under Wine, in a folder of its own with its own
settings file, and the user's input sent to it through xdotool."""

import os
import pathlib
import shutil
import signal
import subprocess
import tempfile
import time

from screen import run_x_client

ROOT = pathlib.Path(__file__).resolve().parents[2]
WINE_RUN = ROOT / "tools" / "wine-run.sh"
INI_NAME = "corvelss.ini"  # the settings file, beside the program


def settings_text(num_fish, fish_speed=1):
    """A settings file without password protection, so any input ends the saver."""
    return ("[Quillmere]\r\n"
            f"NumFish={num_fish}\r\n"
            f"FishSpeed={fish_speed}\r\n"
            "PWProtected=False\r\n")


class SaverFolder:
    """A fresh temporary folder holding a copy of the program and its settings
    file; removed again, with every copy still running killed, on exit."""

    def __init__(self, program, settings):
        self.program = pathlib.Path(program)
        self.settings = settings
        self.copies = []

    def __enter__(self):
        self.path = pathlib.Path(tempfile.mkdtemp(prefix="quill-e2e-"))
        shutil.copy2(self.program, self.path / self.program.name)
        (self.path / INI_NAME).write_bytes(self.settings.encode("ascii"))
        return self

    def __exit__(self, *_):
        for copy in self.copies:
            copy.kill()
        shutil.rmtree(self.path, ignore_errors=True)

    def start(self, *arguments):
        copy = RunningCopy(self.path / self.program.name, arguments,
                           self.path / f"wine-{len(self.copies)}.log")
        self.copies.append(copy)
        return copy


class RunningCopy:
    """The program started under Wine. Wine runs it as a child of a small
    launcher that waits for it, in a session of its own, so the launcher's
    exit is the program's and its process group holds both."""

    def __init__(self, program, arguments, log_path):
        self.log_path = log_path
        self.started = time.monotonic()
        with open(log_path, "wb") as log:
            self.process = subprocess.Popen([str(WINE_RUN), str(program), *arguments],
                                            cwd=program.parent, stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=subprocess.STDOUT,
                                            start_new_session=True)

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout):
        """True when the program ended within timeout seconds."""
        try:
            self.process.wait(timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def kill(self):
        if self.running():
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()

    def log_tail(self, lines=20):
        try:
            text = self.log_path.read_text(errors="replace")
        except OSError:
            return ""
        return "\n".join(text.splitlines()[-lines:])


def xdotool(*arguments):
    run_x_client(["xdotool", *map(str, arguments)])


def press(*keys):
    """Presses each key (an xdotool key name: "Return", "alt+e") in turn."""
    for key in keys:
        xdotool("key", key)


def type_text(text):
    xdotool("type", "--delay", 20, "--", text)


def wait_for(condition, timeout, interval=0.05):
    """Polls condition until it returns a true value, which is returned; None
    once timeout seconds have passed without one."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)
