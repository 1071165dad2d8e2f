#!/usr/bin/python3
"""End-to-end tests: the real saver under Wine in the current X display,
operated through real input and judged by the pixels on the screen.

Usage: run_e2e.py PROGRAM [CASE ...]   (every case when none is named)

Each case starts fresh copies of PROGRAM in a temporary folder of its own and
kills whatever is left of them when it ends. A failing case saves the last
screen it judged beside PROGRAM, in e2e-failures/.
"""

import math
import os
import pathlib
import re
import shutil
import subprocess
import sys
import time

import screen
from saver_process import RunningCopy, SaverFolder, settings_text, wait_for, xdotool
from screen import run_x_client

TWIPS_PER_PIXEL = 15
TALLEST_CELL = 117  # pixels; every cell keeps a blue margin of at least 2 rows
FIRST_OPAQUE_ROW = 10  # at most this many blue rows above a fish in its cell
SHORTEST_FISH = 38  # opaque rows of the slimmest fish
START_TIMEOUT = 20  # a cold Wine start of the first case may take this long
EXIT_TIMEOUT = 5
LAYOUT_TIMEOUT = 15
FIRST_STEP_GRACE = 0  # seconds

# Top edges of the fixed rows, as fractions of the screen height, by NumFish.
FIXED_ROWS = {0: (0.65,), 1: (0.25, 0.60), 2: (0.15, 0.45, 0.75)}

CASES = []


def case(function):
    CASES.append(function)
    return function


class Failure(Exception):
    def __init__(self, message, frame=None):
        super().__init__(message)
        self.frame = frame


def fixed_row_windows(num_fish, height):
    """For each fish, as (first, last, latest top): the screen rows its opaque
    pixels may cover, and the row its first opaque row must have reached by
    the time it is seen whole, whichever way the top edge in twips is rounded
    to pixels."""
    windows = []
    for fraction in FIXED_ROWS[num_fish]:
        top = math.floor(height * TWIPS_PER_PIXEL * fraction) / TWIPS_PER_PIXEL
        low, high = math.floor(top), math.ceil(top)
        windows.append((low + 1, high + TALLEST_CELL - 1, high + FIRST_OPAQUE_ROW + 1))
    return windows


def saver_frames(copy, timeout, grace=FIRST_STEP_GRACE):
    """Grabs of the screen once the saver has painted its blue background and
    grace seconds more have passed, until timeout seconds after that; fails
    if the saver ends meanwhile. The grace spares the first step, which places
    the fish one after another while the others wait at the top left."""

    def shown():
        if not copy.running():
            raise Failure(f"the saver ended by itself (exit code {copy.process.returncode})\n"
                          + copy.log_tail())
        frame = screen.grab()
        return frame if len(frame.non_blue_rows()) <= frame.height * 3 // 4 else None

    if wait_for(shown, START_TIMEOUT) is None:
        raise Failure(f"no blue saver screen within {START_TIMEOUT} s", screen.grab())
    time.sleep(grace)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if not copy.running():
            raise Failure("the saver ended by itself\n" + copy.log_tail())
        yield screen.grab()


def outside(rows, windows):
    return [y for y in rows if not any(first <= y <= last for first, last, _ in windows)]


def watch_fixed_rows(copy, windows):
    """Waits until every fish has shown in its own row; fails on any opaque
    row outside the rows."""
    seen = [None] * len(windows)  # first opaque row seen in each window
    frame = None
    for frame in saver_frames(copy, LAYOUT_TIMEOUT):
        rows = frame.non_blue_rows()
        strays = outside(rows, windows)
        if strays:
            raise Failure(f"opaque rows outside the fish rows: {screen.bands(strays)}", frame)
        for index, (first, last, _) in enumerate(windows):
            inside = [y for y in rows if first <= y <= last]
            if inside and (seen[index] is None or inside[0] < seen[index]):
                seen[index] = inside[0]
        if all(top is not None and top <= limit for top, (_, _, limit) in zip(seen, windows)):
            return frame
    raise Failure(f"fish rows {windows} (first, last, latest top) never all shown; first opaque "
                  f"rows seen: {seen}", frame)


def park_pointer(frame_width, frame_height):
    # Well above every fish row of the few-fish layouts, and off the zero row
    # and column, which the movement check treats as unset.
    xdotool("mousemove", frame_width // 2, frame_height // 20)


def display_size():
    frame = screen.grab()
    return frame.width, frame.height


@case
def fixed_rows_for_one_to_three_fish(program):
    width, height = display_size()
    for num_fish in FIXED_ROWS:
        wait_for_empty_screen()
        park_pointer(width, height)
        with SaverFolder(program, settings_text(num_fish)) as folder:
            copy = folder.start()
            try:
                watch_fixed_rows(copy, fixed_row_windows(num_fish, height))
            except Failure as failure:
                raise Failure(f"NumFish={num_fish}: {failure}", failure.frame) from None


def whole_fish(run, height):
    """Whether a run of rows is as tall as a whole fish: a fish half off the
    side of the screen may show only the tips of its fins."""
    return run[1] - run[0] + 1 >= SHORTEST_FISH or run[1] == height - 1


def six_bands(copy):
    """The rows the fish have covered so far, as runs of rows, once there are
    six whole fish and the first starts at the top of the screen (fish 0's
    row); the six fish are stacked with a gap between neighbours."""
    covered = set()
    frame = None
    for frame in saver_frames(copy, LAYOUT_TIMEOUT):
        covered.update(frame.non_blue_rows())
        runs = screen.bands(sorted(covered))
        if (len(runs) == 6 and runs[0][0] <= FIRST_OPAQUE_ROW + 1 and
                all(whole_fish(run, frame.height) for run in runs)):
            return runs, frame
    return screen.bands(sorted(covered)), frame


@case
def six_fish_each_in_a_band_of_its_own(program):
    width, height = display_size()
    # The stack is laid out from randomly chosen fish; about one layout in six
    # hundred puts the lowest fish wholly below the screen, so one more try is
    # made when exactly that one is missing.
    for attempt in range(2):
        wait_for_empty_screen()
        park_pointer(width, height)
        with SaverFolder(program, settings_text(5)) as folder:
            runs, frame = six_bands(folder.start())
        if len(runs) != 5:
            break
    if (len(runs) != 6 or runs[0][0] > FIRST_OPAQUE_ROW + 1 or
            not all(whole_fish(run, frame.height) for run in runs)):
        raise Failure("expected six separate bands of whole fish, the first at the top of the "
                      f"screen; saw the rows {runs}", frame)
    tall = [run for run in runs if run[1] - run[0] + 1 > TALLEST_CELL]
    if tall:
        raise Failure(f"bands taller than any fish, so two fish share rows: {tall}", frame)


@case
def fish_move_within_their_rows(program):
    width, height = display_size()
    windows = fixed_row_windows(2, height)
    park_pointer(width, height)
    with SaverFolder(program, settings_text(2)) as folder:
        copy = folder.start()
        previous = watch_fixed_rows(copy, windows)
        moved = [False] * len(windows)
        for frame in saver_frames(copy, LAYOUT_TIMEOUT, grace=0):
            changed = frame.rows_differing_from(previous)
            strays = outside(changed, windows)
            if strays:
                raise Failure(f"the screen changed outside the fish rows: {screen.bands(strays)}",
                              frame)
            for index, (first, last, _) in enumerate(windows):
                moved[index] |= any(first <= y <= last for y in changed)
            if all(moved):
                return
            previous = frame
        raise Failure(f"fish that never moved, by row: {moved}", previous)


def end_by_input(program, description, *inputs):
    width, height = display_size()
    park_pointer(width, height)
    with SaverFolder(program, settings_text(0)) as folder:
        copy = folder.start()
        watch_fixed_rows(copy, fixed_row_windows(0, height))
        for command in inputs:
            xdotool(*command)
        if not copy.wait_exit(EXIT_TIMEOUT):
            raise Failure(f"the saver still runs {EXIT_TIMEOUT} s after {description}",
                          screen.grab())


@case
def click_ends_the_saver(program):
    end_by_input(program, "a click", ["click", "1"])


@case
def key_press_ends_the_saver(program):
    end_by_input(program, "a key press", ["key", "space"])


@case
def windows_key_ends_the_saver(program):
    # The task-switch guard keeps it from the shell and hands it to the saver.
    end_by_input(program, "a press of the Windows key", ["key", "super"])


SMALLER_MODE = ("1024x768", "63.50 1024 1072 1176 1328 768 771 775 798")


def set_mode(name):
    run_x_client(["xrandr", "--output", "screen", "--mode", name])


@case
def a_change_of_the_display_covers_it_anew_and_the_fish_swim_on(program):
    # Wine resizes the full-screen window to the new mode (and sends no
    # WM_DISPLAYCHANGE): the saver lays its fish out again for the new size.
    width, height = display_size()
    park_pointer(width, height)
    name, timings = SMALLER_MODE
    for command in (["--newmode", name, *timings.split()], ["--addmode", "screen", name]):
        try:
            run_x_client(["xrandr", *command])
        except RuntimeError:
            pass  # made by an earlier run on this display
    with SaverFolder(program, settings_text(0)) as folder:
        copy = folder.start()
        watch_fixed_rows(copy, fixed_row_windows(0, height))
        try:
            set_mode(name)
            small = wait_for(lambda: (lambda f: f if f.height == 768 else None)(screen.grab()),
                             LAYOUT_TIMEOUT)
            if small is None:
                raise Failure("the display did not change its mode", screen.grab())
            rows = fixed_row_windows(0, 768)
            # The fish stay in their old row until the saver hears of the change.
            if not wait_for(lambda: not outside(screen.grab().non_blue_rows(), rows),
                            LAYOUT_TIMEOUT):
                raise Failure("the fish were not laid out again for the new size", screen.grab())
            watch_fixed_rows(copy, rows)
            if not copy.running():
                raise Failure("the saver ended on a change of the display\n" + copy.log_tail())
        finally:
            set_mode(f"{width}x{height}")


# Pointer steps of 2 pixels along both axes, each one seen on its own: the
# movement check compares each event with the one before.
SLOW_WALK = ["mousemove_relative", "--", 2, 2, "sleep", 0.08] * 25


@case
def slow_walk_keeps_it_running_and_a_jump_ends_it(program):
    width, height = display_size()
    park_pointer(width, height)
    with SaverFolder(program, settings_text(0)) as folder:
        copy = folder.start()
        watch_fixed_rows(copy, fixed_row_windows(0, height))
        xdotool(*SLOW_WALK)
        if copy.wait_exit(0.5):
            raise Failure("a walk of 2-pixel pointer steps ended the saver")
        xdotool("mousemove_relative", "--", 3, 0)
        if not copy.wait_exit(EXIT_TIMEOUT):
            raise Failure(f"the saver still runs {EXIT_TIMEOUT} s after a 3-pixel pointer jump",
                          screen.grab())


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


PREVIEW_HOST_SECONDS = 6


@case
def preview_fills_its_host_lets_a_saver_run_and_ends_with_the_host(program):
    # The host checks the saver's window in its little monitor and the end
    # (tests/e2e/preview_host); a child window of another program draws
    # nowhere under Wine, so the pixels are checked by a Win32 test instead.
    with SaverFolder(program, settings_text(2)) as folder:
        shutil.copy2(program.parent / "preview_host.exe", folder.path)
        host = RunningCopy(folder.path / "preview_host.exe",
                           [program.name, str(PREVIEW_HOST_SECONDS)], folder.path / "host.log")
        folder.copies.append(host)
        if not wait_for(lambda: "preview window" in host.log_tail() or not host.running(),
                        START_TIMEOUT):
            raise Failure("the preview host heard nothing of a preview window\n" +
                          host.log_tail())
        if "fills the monitor" not in host.log_tail():
            raise Failure("no preview in the host: " + host.log_tail())

        # A preview takes no instance lock: the saver itself still starts.
        width, height = display_size()
        park_pointer(width, height)
        saver = folder.start()
        watch_fixed_rows(saver, fixed_row_windows(2, height))
        xdotool("click", "1")
        if not saver.wait_exit(EXIT_TIMEOUT):
            raise Failure("the saver started beside the preview did not end on a click",
                          screen.grab())

        if not host.wait_exit(PREVIEW_HOST_SECONDS + START_TIMEOUT):
            raise Failure("the preview host never closed its window\n" + host.log_tail())
        if host.process.returncode != 0:
            raise Failure("the preview did not end within a second of its host window "
                          f"(host exit code {host.process.returncode})\n" + host.log_tail())


@case
def second_copy_ends_at_once(program):
    width, height = display_size()
    windows = fixed_row_windows(0, height)
    park_pointer(width, height)
    with SaverFolder(program, settings_text(0)) as folder:
        first = folder.start()
        watch_fixed_rows(first, windows)
        second = folder.start()
        if not second.wait_exit(EXIT_TIMEOUT):
            raise Failure(f"a second copy still runs after {EXIT_TIMEOUT} s", screen.grab())
        # The first copy is still on screen, fish swimming.
        before = screen.grab()
        if not wait_for(lambda: first.running() and screen.grab().pixels != before.pixels,
                        LAYOUT_TIMEOUT):
            raise Failure("the first copy stopped or froze once the second had ended", before)
        if outside(before.non_blue_rows(), windows):
            raise Failure("the first copy's screen is no longer the saver's", before)


def wait_for_empty_screen():
    """Waits until no saver window is left on the screen: the X server takes
    a moment to drop the windows of a program that has just ended."""
    last = [None]

    def settled():
        frame = screen.grab()
        empty = len(frame.non_blue_rows()) > frame.height * 3 // 4
        same = last[0] is not None and frame.pixels == last[0].pixels
        last[0] = frame
        return empty and same

    if not wait_for(settled, EXIT_TIMEOUT, interval=0.1):
        raise Failure("a saver window is still on the screen from before", last[0])


def check_environment(program):
    problems = []
    if not pathlib.Path(program).is_file():
        problems.append(f"no program at {program}")
    for tool in ("wine", "xwd", "xdotool"):
        if shutil.which(tool) is None:
            problems.append(f"{tool} is not installed (tools/install-deps.sh installs it)")
    if not os.environ.get("DISPLAY"):
        problems.append("DISPLAY is not set: run inside tools/with-wine-display.sh")
    elif shutil.which("xwd") and subprocess.run(["xwd", "-root", "-silent"],
                                                stdout=subprocess.DEVNULL,
                                                stderr=subprocess.DEVNULL).returncode:
        problems.append(f"cannot read the X display {os.environ['DISPLAY']}")
    return problems


def slug(name):
    return re.sub(r"[^a-z0-9]+", "-", name.lower()).strip("-")


# Cases kept in modules of their own, handed this runner's helpers.
import damaged_settings_cases  # noqa: E402
import dpi_cases  # noqa: E402
import monitor_cases  # noqa: E402
import password_cases  # noqa: E402
import settings_cases  # noqa: E402

if monitor_cases.LAYOUT:
    # A display of two monitors runs the cases made for it, and only those.
    CASES.clear()
    monitor_cases.register(sys.modules[__name__])
elif dpi_cases.DPI:
    # So does a scaled desktop.
    CASES.clear()
    dpi_cases.register(sys.modules[__name__])
else:
    password_cases.register(sys.modules[__name__])
    settings_cases.register(sys.modules[__name__])
    damaged_settings_cases.register(sys.modules[__name__])


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    program = pathlib.Path(argv[1]).resolve()
    problems = check_environment(program)
    if problems:
        print("e2e: cannot run:\n  " + "\n  ".join(problems))
        return 1
    unknown = set(argv[2:]) - {c.__name__ for c in CASES}
    if unknown:
        print(f"e2e: no such case: {', '.join(sorted(unknown))}")
        return 2
    chosen = [c for c in CASES if len(argv) == 2 or c.__name__ in argv[2:]]
    failed = []
    suite_start = time.monotonic()
    for test in chosen:
        start = time.monotonic()
        try:
            wait_for_empty_screen()
            test(program)
            outcome = "ok"
        except Failure as failure:
            outcome = f"FAILED: {failure}"
            if failure.frame is not None:
                folder = program.parent / "e2e-failures"
                folder.mkdir(exist_ok=True)
                picture = folder / f"{slug(test.__name__)}.png"
                failure.frame.save_png(picture)
                outcome += f"\n    screen saved to {picture}"
            failed.append(test.__name__)
        except Exception as error:  # a broken tool or display: report it, go on
            outcome = f"ERROR: {type(error).__name__}: {error}"
            failed.append(test.__name__)
        print(f"{test.__name__}: {outcome} ({time.monotonic() - start:.1f} s)", flush=True)
    print(f"{len(chosen) - len(failed)} of {len(chosen)} cases passed "
          f"in {time.monotonic() - suite_start:.1f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
