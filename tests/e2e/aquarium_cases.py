"""End-to-end cases of the aquarium's window ("/w"): an ordinary framed
window of the saver's water and fish that input does not end, which sleeps
while minimised, keeps its place, runs beside the saver and can be hosted by
a wallpaper program (tests/e2e/aquarium_host)."""

import re
import shutil
import time

import screen
from dialog_windows import geometry, windows_named
from e2e_cases import Cases, Failure
from saver_helpers import START_TIMEOUT, check_exits, check_running, covered, park_pointer
from saver_process import INI_NAME, RunningCopy, SaverFolder, settings_text, wait_for, xdotool

CAPTION = "Quillmere"
FIRST_CLIENT = (800, 600)  # at 96 dpi
TALLEST_CELL = 117
# Window styles the frame must have, and the one it must not.
FRAME_STYLES = {"WS_CAPTION": 0xC00000, "WS_SYSMENU": 0x80000, "WS_THICKFRAME": 0x40000,
                "WS_MINIMIZEBOX": 0x20000, "WS_MAXIMIZEBOX": 0x10000}
WS_EX_TOPMOST = 0x8
HOST_TIMEOUT = 40

case = Cases()


def window_of(copy):
    return next(iter(windows_named(CAPTION)), None) if copy.running() else None


def open_aquarium(folder, *arguments):
    """Starts "/w" and waits for its window and a first fish in it; returns
    the copy, its window and the window's frame: (border, caption height)."""
    copy = folder.start("/w", *arguments)
    window = wait_for(lambda: window_of(copy), START_TIMEOUT)
    if window is None:
        check_running(copy, "before its window came", name="the aquarium")
        raise Failure(f"no window \"{CAPTION}\" within {START_TIMEOUT} s", screen.grab())
    time.sleep(0.5)
    return copy, window


def frame_of(outer, client):
    """Wine draws the frame itself: as wide below the client area as at its sides."""
    border = (outer[2] - client[0]) // 2
    return border, outer[3] - client[1] - border


def client_area(window, frame):
    x, y, width, height = geometry(window)
    border, caption = frame
    return x + border, y + caption, width - 2 * border, height - caption - border


def close(copy, window):
    xdotool("windowactivate", "--sync", window)
    xdotool("key", "alt+F4")
    check_exits(copy, "after Alt+F4", name="the aquarium")
    if copy.process.returncode != 0:
        raise Failure(f"the aquarium's exit code was {copy.process.returncode}, not 0")


def kept_place(folder):
    found = re.search(r"^Window=(.*)$", (folder.path / INI_NAME).read_text(), re.MULTILINE)
    return found.group(1).strip() if found else None


def run_host(program, folder, mode):
    shutil.copy2(program.parent / "aquarium_host.exe", folder.path)
    host = RunningCopy(folder.path / "aquarium_host.exe", [program.name, mode],
                       folder.path / f"host-{mode}.log")
    folder.copies.append(host)
    check_exits(host, "after its steps", HOST_TIMEOUT, name="the aquarium's host")
    return host.process.returncode, host.log_tail()


@case
def aquarium_opens_an_ordinary_framed_window(program):
    with SaverFolder(program, settings_text(2)) as folder:
        code, log = run_host(program, folder, "styles")
        if code != 0:
            raise Failure(f"the host's exit code was {code}\n{log}")
        style, extended = (int(v, 16) for v in
                           re.search(r"style (\S+), extended (\S+)", log).groups())
        missing = [name for name, bit in FRAME_STYLES.items() if style & bit != bit]
        if "caption Quillmere\n" not in log + "\n" or missing or extended & WS_EX_TOPMOST:
            raise Failure(f"not an ordinary framed window (missing {missing}):\n{log}")
        if "client 800x600" not in log:
            raise Failure(f"not 800x600 the first time:\n{log}")
        # Centred on the screen, the first time.
        copy, window = open_aquarium(folder)
        x, y, width, height = geometry(window)
        frame = screen.grab()
        if abs(2 * x + width - frame.width) > 2 or abs(2 * y + height - frame.height) > 2:
            raise Failure(f"the first window at {(x, y, width, height)} is not centred", frame)
        close(copy, window)


@case
def input_leaves_the_aquarium_swimming_until_alt_f4(program):
    with SaverFolder(program, settings_text(2)) as folder:
        copy, window = open_aquarium(folder)
        outer = geometry(window)
        area = client_area(window, frame_of(outer, FIRST_CLIENT))
        before = screen.grab()
        left, top = area[0], area[1]
        xdotool("mousemove", left + 400, top + 50, "click", 1)
        xdotool("key", "a", "space", "Escape", "Return")
        for step in range(10):
            xdotool("mousemove", left + 100 + 40 * step, top + 300)
        xdotool("click", "3")
        time.sleep(1)
        check_running(copy, "after keys, clicks and pointer moves", name="the aquarium")
        after = screen.grab()
        if after.rows(area) == before.rows(area):
            raise Failure("no fish moved in the window", after)
        if not all(bytes(screen.BLUE + (0,)) in row for row in after.rows(area)):
            raise Failure("the window's client area is not all water", after)
        close(copy, window)


@case
def a_resize_refills_the_water_and_lays_the_fish_out(program):
    with SaverFolder(program, settings_text(0)) as folder:
        copy, window = open_aquarium(folder)
        frame = frame_of(geometry(window), FIRST_CLIENT)
        xdotool("windowsize", "--sync", window, 1000, 760)
        time.sleep(1.5)
        area = client_area(window, frame)
        if (area[2], area[3]) == FIRST_CLIENT:
            raise Failure("the window was not resized", screen.grab())
        shot = screen.grab()
        rows = shot.rows(area)
        blue = bytes(screen.BLUE + (0,)) * area[2]
        # One fish, its top at 65 % of the new height: nothing else but water.
        row_top = int(area[3] * 0.65)
        strays = [y for y, row in enumerate(rows)
                  if row != blue and not row_top <= y <= row_top + TALLEST_CELL]
        if strays:
            raise Failure(f"rows of the resized client area that are not water: "
                          f"{screen.bands(strays)} (the fish's row starts at {row_top})", shot)
        if all(row == blue for row in rows):
            raise Failure("no fish in the resized window", shot)
        close(copy, window)


@case
def minimised_the_aquarium_takes_no_step(program):
    bench = program.parent / "QuillmereBench.exe"
    with SaverFolder(bench, settings_text(2)) as folder:
        copy, window = open_aquarium(folder)
        time.sleep(1)
        xdotool("windowminimize", "--sync", window)
        time.sleep(3)
        xdotool("windowactivate", "--sync", window)
        time.sleep(1)
        close(copy, window)
        ticks = [int(line) for line in (folder.path / "steps.log").read_text().split()[1:]]
        gaps = [(b - a) / 1e6 for a, b in zip(ticks, ticks[1:])]
        longest = max(gaps, default=0)
        after = len(ticks) - 1 - gaps.index(longest) if gaps else 0
        if longest < 2.5 or after < 10:
            raise Failure(f"steps while minimised: the longest gap was {longest:.2f} s, "
                          f"with {after} steps after it")


@case
def the_saver_and_another_aquarium_run_beside_it(program):
    with SaverFolder(program, settings_text(2)) as folder:
        copy, window = open_aquarium(folder)
        second = folder.start("/w")
        if not wait_for(lambda: len(windows_named(CAPTION)) == 2, START_TIMEOUT):
            raise Failure("a second aquarium's window did not come", screen.grab())
        # Not start_saver: it waits for a still screen, and the aquarium's fish swim.
        park_pointer()
        saver = folder.start("/s")
        if not wait_for(lambda: covered(screen.grab()), START_TIMEOUT):
            check_running(saver, "beside the aquarium")
            raise Failure("the saver did not cover the screen beside the aquarium", screen.grab())
        xdotool("click", "1")
        check_exits(saver, "after a click, started beside the aquarium")
        check_running(copy, "with the saver", name="the aquarium")
        check_running(second, "with the saver", name="the second aquarium")
        close(second, next(w for w in windows_named(CAPTION) if w != window))
        # And the other way round: the saver's instance lock does not turn a window away.
        saver = folder.start("/s")
        if not wait_for(lambda: covered(screen.grab()), START_TIMEOUT):
            raise Failure("the saver did not start a second time", screen.grab())
        third = folder.start("/w")
        if not wait_for(lambda: len(windows_named(CAPTION)) == 2, START_TIMEOUT):
            check_running(third, "started while the saver ran", name="an aquarium")
            raise Failure("no aquarium's window, started while the saver ran", screen.grab())
        saver.kill()
        close(third, next(w for w in windows_named(CAPTION) if w != window))
        close(copy, window)


@case
def the_aquarium_opens_where_it_was_closed(program):
    with SaverFolder(program, settings_text(1)) as folder:
        copy, window = open_aquarium(folder)
        xdotool("windowmove", "--sync", window, 60, 40)
        xdotool("windowsize", "--sync", window, 700, 500)
        time.sleep(0.5)
        place = geometry(window)
        close(copy, window)
        kept = kept_place(folder)
        if kept is None:
            raise Failure("no Window= in the settings file after the window closed")
        copy, window = open_aquarium(folder)
        if geometry(window) != place:
            raise Failure(f"opened at {geometry(window)}, closed at {place} (Window={kept})",
                          screen.grab())
        close(copy, window)
        # A place no monitor shows any more is not used.
        text = (folder.path / INI_NAME).read_text().replace(f"Window={kept}",
                                                            "Window=5000,5000,5800,5627")
        (folder.path / INI_NAME).write_text(text)
        copy, window = open_aquarium(folder)
        x, y, width, height = geometry(window)
        shot = screen.grab()
        if abs(2 * x + width - shot.width) > 2 or abs(2 * y + height - shot.height) > 2:
            raise Failure(f"a place off every monitor: opened at {(x, y, width, height)}", shot)
        close(copy, window)


@case
def a_wallpaper_host_makes_it_a_child_that_fills_it_and_ends_with_it(program):
    for mode in ("close", "destroy"):
        with SaverFolder(program, settings_text(2)) as folder:
            code, log = run_host(program, folder, mode)
            fills = log.count("window 640x400 at +0+0, water 640x400") == 1 and \
                log.count("window 500x300 at +0+0, water 500x300") == 1
            if code != 0 or not fills or "focus left alone" not in log:
                raise Failure(f"hosted, then {mode}: the host's exit code was {code}\n{log}")


@case
def wholly_covered_the_aquarium_takes_no_step(program):
    bench = program.parent / "QuillmereBench.exe"
    with SaverFolder(bench, settings_text(2)) as folder:
        copy, window = open_aquarium(folder)
        time.sleep(1)
        # A second one opens at the same place, the first time, right over it.
        cover = folder.start("/w")
        if not wait_for(lambda: len(windows_named(CAPTION)) == 2, START_TIMEOUT):
            raise Failure("the covering window did not come", screen.grab())
        time.sleep(3)
        close(cover, next(w for w in windows_named(CAPTION) if w != window))
        time.sleep(1)
        close(copy, window)  # its step log is written last
        ticks = [int(line) for line in (folder.path / "steps.log").read_text().split()[1:]]
        gaps = [(b - a) / 1e6 for a, b in zip(ticks, ticks[1:])]
        longest = max(gaps, default=0)
        after = len(ticks) - 1 - gaps.index(longest) if gaps else 0
        if longest < 2.5 or after < 10:
            raise Failure(f"steps while covered: the longest gap was {longest:.2f} s, "
                          f"with {after} steps after it")
