"""End-to-end cases of the preview ("/p"): without a window to draw in it
draws nothing, and in a host's little monitor it fills it and ends with it."""

import time

from harness import screen
from harness.cases import Cases, Failure
from harness.inputs import xdotool
from harness.launcher import SaverFolder
from harness.saver import start_saver
from harness.settings import settings_text
from harness.waits import EXIT_TIMEOUT, START_TIMEOUT, check_exits, wait_for

PREVIEW_HOST_SECONDS = 6

case = Cases()


@case
def preview_request_draws_nothing(program):
    before = screen.grab()
    with SaverFolder(program, settings_text(0)) as folder:
        copy = folder.start("/p", "1234")
        while copy.running():
            frame = screen.grab()
            if frame.pixels != before.pixels:
                raise Failure("the screen changed during a preview request", frame)
            if time.monotonic() - copy.started > EXIT_TIMEOUT:
                raise Failure(f"a preview request still runs after {EXIT_TIMEOUT} s", frame)
    if screen.grab().pixels != before.pixels:
        raise Failure("the screen changed after a preview request", screen.grab())


@case
def preview_fills_its_host_lets_a_saver_run_and_ends_with_the_host(program):
    # The host checks the saver's window in its little monitor and the end
    # (tests/e2e/preview_host); a child window of another program draws
    # nowhere under Wine 8.0, so the pixels are checked by a Win32 test instead.
    with SaverFolder(program, settings_text(2)) as folder:
        host = folder.start_beside("preview_host.exe", program.name, PREVIEW_HOST_SECONDS)
        if not wait_for(lambda: "preview window" in host.log_tail() or not host.running(),
                        START_TIMEOUT):
            raise Failure("the preview host heard nothing of a preview window\n" +
                          host.log_tail())
        if "fills the monitor" not in host.log_tail():
            raise Failure("no preview in the host: " + host.log_tail())

        # A preview takes no instance lock: the saver itself still starts.
        saver, _ = start_saver(folder, 2)
        xdotool("click", "1")
        check_exits(saver, "after a click, started beside the preview")

        check_exits(host, "after its time", PREVIEW_HOST_SECONDS + START_TIMEOUT,
                    name="the preview host")
        if host.process.returncode != 0:
            raise Failure("the preview did not end within a second of its host window "
                          f"(host exit code {host.process.returncode})\n" + host.log_tail())
