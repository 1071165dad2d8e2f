"""End-to-end cases of the saver itself: where its fish swim, what ends it
and what does not, a change of the display and a second copy."""

from harness import screen
from harness.cases import Cases, Failure
from harness.inputs import xdotool
from harness.launcher import SaverFolder
from harness.modes import SMALLER_HEIGHT, modes_restored, switch_to_smaller
from harness.saver import (FIRST_OPAQUE_ROW, FIXED_ROWS, TALLEST_CELL, fixed_row_windows,
                           launch_saver, outside, saver_frames, start_saver, watch_fixed_rows)
from harness.settings import settings_text
from harness.waits import LAYOUT_TIMEOUT, check_exits, check_running, wait_for

SHORTEST_FISH = 38  # opaque rows of the slimmest fish

case = Cases()


@case.table(FIXED_ROWS, label=lambda num_fish: f"NumFish={num_fish}")
def fixed_rows_for_one_to_three_fish(program, num_fish):
    with SaverFolder(program, settings_text(num_fish)) as folder:
        start_saver(folder, num_fish)


def whole_fish(run, height):
    """Whether a run of rows is as tall as a whole fish: a fish half off the
    side of the screen may show only the tips of its fins."""
    return run[1] - run[0] + 1 >= SHORTEST_FISH or run[1] == height - 1


def six_whole_bands(runs, height):
    """Six runs of whole fish, the first at the top of the screen (fish 0's row)."""
    return (len(runs) == 6 and runs[0][0] <= FIRST_OPAQUE_ROW + 1 and
            all(whole_fish(run, height) for run in runs))


def six_bands(copy):
    """The rows the fish have covered so far, as runs of rows, once they are
    six_whole_bands; the six fish are stacked with a gap between neighbours."""
    covered = set()
    frame = None
    for frame in saver_frames(copy, LAYOUT_TIMEOUT):
        covered.update(frame.non_blue_rows())
        runs = screen.bands(sorted(covered))
        if six_whole_bands(runs, frame.height):
            break
    return screen.bands(sorted(covered)), frame


@case
def six_fish_each_in_a_band_of_its_own(program):
    # The stack is laid out from randomly chosen fish; about one layout in six
    # hundred puts the lowest fish wholly below the screen, so one more try is
    # made when exactly that one is missing.
    for _ in range(2):
        with SaverFolder(program, settings_text(5)) as folder:
            runs, frame = six_bands(launch_saver(folder))
        if len(runs) != 5:
            break
    if not six_whole_bands(runs, frame.height):
        raise Failure("expected six separate bands of whole fish, the first at the top of the "
                      f"screen; saw the rows {runs}", frame)
    tall = [run for run in runs if run[1] - run[0] + 1 > TALLEST_CELL]
    if tall:
        raise Failure(f"bands taller than any fish, so two fish share rows: {tall}", frame)


@case
def fish_move_within_their_rows(program):
    with SaverFolder(program, settings_text(2)) as folder:
        copy, windows = start_saver(folder, 2)
        previous = screen.grab()
        moved = [False] * len(windows)
        for frame in saver_frames(copy, LAYOUT_TIMEOUT):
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


# The Windows key: the task-switch guard keeps it from the shell and hands it to the saver.
ENDING_INPUT = (("a click", ("click", "1")), ("a key press", ("key", "space")),
                ("a press of the Windows key", ("key", "super")))


@case.table(ENDING_INPUT, label=lambda row: row[0])
def input_ends_the_saver(program, description, command):
    with SaverFolder(program, settings_text(0)) as folder:
        copy, _ = start_saver(folder, 0)
        xdotool(*command)
        check_exits(copy, f"after {description}")


@case
def a_change_of_the_display_covers_it_anew_and_the_fish_swim_on(program):
    # Wine 8.0 resizes the full-screen window to the new mode (and sends no
    # WM_DISPLAYCHANGE): the saver lays its fish out again for the new size.
    with modes_restored(), SaverFolder(program, settings_text(0)) as folder:
        copy, _ = start_saver(folder, 0)
        switch_to_smaller()
        rows = fixed_row_windows(0, SMALLER_HEIGHT)

        # The fish stays in its old row, which lies below the new one, until the saver
        # hears of the change; it counts as laid out anew once it shows in the new row,
        # not while it is off the screen between two crossings.
        def in_new_row():
            opaque = screen.grab().non_blue_rows()
            return opaque and not outside(opaque, rows)

        if not wait_for(in_new_row, LAYOUT_TIMEOUT):
            raise Failure("the fish was not laid out again for the new size", screen.grab())
        watch_fixed_rows(copy, rows)
        check_running(copy, "on a change of the display")


# Pointer steps of 2 pixels along both axes, each one seen on its own: the
# movement check compares each event with the one before.
SLOW_WALK = ["mousemove_relative", "--", 2, 2, "sleep", 0.08] * 25


@case
def slow_walk_keeps_it_running_and_a_jump_ends_it(program):
    with SaverFolder(program, settings_text(0)) as folder:
        copy, _ = start_saver(folder, 0)
        xdotool(*SLOW_WALK)
        if copy.wait_exit(0.5):
            raise Failure("a walk of 2-pixel pointer steps ended the saver")
        xdotool("mousemove_relative", "--", 3, 0)
        check_exits(copy, "after a 3-pixel pointer jump")


@case
def second_copy_ends_at_once(program):
    with SaverFolder(program, settings_text(0)) as folder:
        first, windows = start_saver(folder, 0)
        second = folder.start()
        check_exits(second, "after it started beside the first", name="a second copy")
        # The first copy is still on screen, fish swimming.
        before = screen.grab()
        if not wait_for(lambda: first.running() and screen.grab().pixels != before.pixels,
                        LAYOUT_TIMEOUT):
            raise Failure("the first copy stopped or froze once the second had ended", before)
        if outside(before.non_blue_rows(), windows):
            raise Failure("the first copy's screen is no longer the saver's", before)
