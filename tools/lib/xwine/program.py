"""A program under Wine, in a fresh folder of its own with the files it
reads beside it: started in a session of its own, watched and killed. And
the one way to wait on what a script checks."""

import os
import pathlib
import shutil
import signal
import subprocess
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[3]
WINE_RUN = ROOT / "tools" / "wine-run.sh"


class ProgramFolder:
    """A fresh temporary folder holding a copy of the program and the files
    given ({name: text}); removed again, with every copy still running
    killed, on exit."""

    # How a copy starts: Wine in the project's prefix, as this user.
    launcher = (str(WINE_RUN),)

    def __init__(self, program, files):
        self.program = pathlib.Path(program)
        self.files = files
        self.copies = []

    def __enter__(self):
        self.path = pathlib.Path(tempfile.mkdtemp(prefix="quill-"))
        shutil.copy2(self.program, self.path / self.program.name)
        for name, text in self.files.items():
            (self.path / name).write_bytes(text.encode("ascii"))
        return self

    def __exit__(self, *_):
        for copy in self.copies:
            copy.kill()
        shutil.rmtree(self.path, ignore_errors=True)

    def start(self, *arguments):
        copy = RunningCopy(self.path / self.program.name, arguments,
                           self.path / f"wine-{len(self.copies)}.log", self.launcher)
        self.copies.append(copy)
        return copy

    def start_beside(self, helper, *arguments):
        """Starts another program built beside the program (a test's helper)
        from a copy in this folder."""
        shutil.copy2(self.program.parent / helper, self.path)
        name = pathlib.Path(helper).stem
        copy = RunningCopy(self.path / helper, arguments, self.path / f"{name}.log")
        self.copies.append(copy)
        return copy


class RunningCopy:
    """The program started under Wine. Wine runs it as a child of a small
    launcher that waits for it, in a session of its own, so the launcher's
    exit is the program's and its process group holds both."""

    def __init__(self, program, arguments, log_path, launcher=(str(WINE_RUN),)):
        self.log_path = log_path
        self.started = time.monotonic()
        with open(log_path, "wb") as log:
            self.process = subprocess.Popen([*launcher, str(program), *map(str, arguments)],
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
