"""End-to-end cases of the aquarium's window ("/w"): an ordinary framed
window of the saver's water and fish that input does not end, which sleeps
while minimised or covered, keeps its place, runs beside the saver and can
be hosted by a wallpaper program (tests/e2e/aquarium_host)."""

import re
import time

from harness import screen
from harness.aquarium import (FIRST_CLIENT, aquarium_windows, centred, client_area, close,
                              frame_of, kept_place, longest_rest, open_aquarium,
                              run_aquarium_host)
from harness.cases import Cases, Failure
from harness.inputs import xdotool
from harness.launcher import SaverFolder
from harness.saver import TALLEST_CELL, covered, park_pointer
from harness.settings import INI_NAME, settings_text
from harness.waits import START_TIMEOUT, check_exits, check_running, wait_for
from harness.windows import geometry

# Window styles the frame must have, and the one it must not.
FRAME_STYLES = {"WS_CAPTION": 0xC00000, "WS_SYSMENU": 0x80000, "WS_THICKFRAME": 0x40000,
                "WS_MINIMIZEBOX": 0x20000, "WS_MAXIMIZEBOX": 0x10000}
WS_EX_TOPMOST = 0x8
REST_SECONDS = 3

case = Cases()


@case
def aquarium_opens_an_ordinary_framed_window(program):
    with SaverFolder(program, settings_text(2)) as folder:
        code, log = run_aquarium_host(folder, program, "styles")
        if code != 0:
            raise Failure(f"the host's exit code was {code}\n{log}")
        style, extended = (int(v, 16) for v in
                           re.search(r"style (\S+), extended (\S+)", log).groups())
        missing = [name for name, bit in FRAME_STYLES.items() if style & bit != bit]
        if "caption Quillmere\n" not in log or missing or extended & WS_EX_TOPMOST:
            raise Failure(f"not an ordinary framed window (missing {missing}):\n{log}")
        if "client 800x600" not in log:
            raise Failure(f"not 800x600 the first time:\n{log}")
        copy, window = open_aquarium(folder)
        if not centred(geometry(window), screen.grab()):
            raise Failure(f"the first window at {geometry(window)} is not centred", screen.grab())
        close(copy, window)


@case
def input_leaves_the_aquarium_swimming_until_alt_f4(program):
    with SaverFolder(program, settings_text(2)) as folder:
        copy, window = open_aquarium(folder)
        area = client_area(window, frame_of(geometry(window), FIRST_CLIENT))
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


def minimise(folder, window):
    xdotool("windowminimize", "--sync", window)
    time.sleep(REST_SECONDS)
    xdotool("windowactivate", "--sync", window)


def cover(folder, window):
    # A second window opens where a first one does, right over it.
    second, above = open_aquarium(folder)
    time.sleep(REST_SECONDS)
    close(second, above)


@case.table([("minimised", minimise), ("covered", cover)], label=lambda row: row[0])
def the_aquarium_takes_no_step_while_nobody_sees_it(program, _, hide):
    # The benchmark's build writes the time of each step to steps.log as it ends.
    with SaverFolder(program.parent / "QuillmereBench.exe", settings_text(2)) as folder:
        copy, window = open_aquarium(folder)
        time.sleep(1)
        hide(folder, window)
        time.sleep(1)
        close(copy, window)
        longest, after = longest_rest(folder)
        if longest < REST_SECONDS - 0.5 or after < 10:
            raise Failure(f"the longest rest between two steps was {longest:.2f} s, with "
                          f"{after} steps after it")


@case
def the_saver_and_other_aquariums_run_beside_it(program):
    with SaverFolder(program, settings_text(2)) as folder:
        copy, window = open_aquarium(folder)
        second, second_window = open_aquarium(folder)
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
        close(second, second_window)
        # And the other way round: the saver's instance lock turns no window away.
        saver = folder.start("/s")
        if not wait_for(lambda: covered(screen.grab()), START_TIMEOUT):
            raise Failure("the saver did not start a second time", screen.grab())
        third = folder.start("/w")
        if not wait_for(lambda: len(aquarium_windows()) == 2, START_TIMEOUT):
            check_running(third, "started while the saver ran", name="an aquarium")
            raise Failure("no aquarium's window, started while the saver ran", screen.grab())
        saver.kill()
        close(third, next(w for w in aquarium_windows() if w != window))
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
        if not centred(geometry(window), screen.grab()):
            raise Failure(f"a place off every monitor: opened at {geometry(window)}",
                          screen.grab())
        close(copy, window)


@case.table(["close", "destroy"])
def a_wallpaper_host_makes_it_a_child_that_fills_it_and_ends_with_it(program, mode):
    # The host reports the windows' sizes and the end: under Wine a child
    # window of another program draws nowhere on the screen.
    with SaverFolder(program, settings_text(2)) as folder:
        code, log = run_aquarium_host(folder, program, mode)
        fills = all(log.count(f"window {size} at +0+0, water {size}") == 1
                    for size in ("640x400", "500x300"))
        if code != 0 or not fills or "focus left alone" not in log:
            raise Failure(f"hosted, then {mode}: the host's exit code was {code}\n{log}")
