"""End-to-end cases of a desktop with two monitors, the second one left of
or above the 1280x1024 primary (harness/monitors.py). Each monitor gets a
saver window with its own fish; a click on either disturbs the saver; the
prompt shows centred on the primary; a monitor switched off, on or moved
while the saver runs is covered anew.
"""

import pathlib

from harness import screen
from harness.cases import Cases, Failure
from harness.displays import monitors
from harness.inputs import press, type_text, xdotool
from harness.launcher import SaverFolder
from harness.monitors import (ELSEWHERE, LAYOUT, PLACE, PRIMARY_OUTPUT, SECOND_MODE, SMALLER_MODE,
                              THIRD_MODE, THIRD_OUTPUT, THIRD_PLACE, areas, fish_rows, is_black,
                              move_second, put_second_back, second_monitor_restored, set_output,
                              start_on_every_monitor, third_output_off_after,
                              wait_until_every_monitor_covered,
                              wait_until_every_monitor_has_moving_fish)
from harness.saver import TALLEST_CELL, covered, launch_saver
from harness.settings import protected_settings, settings_text
from harness.waits import LAYOUT_TIMEOUT, check_exits, check_running, check_still_running, wait_for
from harness.windows import geometry, prompt, wait_for_focused, wait_gone
from xwine.wine import freed_memory_filled

case = Cases(monitors("LeftOf"), monitors("Above"))


@case
def every_monitor_gets_its_own_fish_and_a_click_on_the_second_ends_it(program):
    with SaverFolder(program, settings_text(0)) as folder:
        copy = start_on_every_monitor(folder)
        _, second = areas()
        # Moving there is a jump: it ends the saver as a click would.
        xdotool("mousemove", second[0] + second[2] // 2, second[1] + second[3] // 20, "click", "1")
        check_exits(copy, "after a click on the second monitor")


PLAIN_CLICKS = [(mode, index, name, button, button_name)
                for mode in ("Each", "Span", "Primary")
                for index, name in enumerate(("primary", "second"))
                for button, button_name in (("1", "left"), ("3", "right"), ("2", "middle"))]


@case.table(PLAIN_CLICKS, label=lambda row: f"{row[0]}, {row[4]} on the {row[2]}")
def a_plain_click_of_any_button_on_either_monitor_ends_the_saver_in_every_use(
        program, mode, index, name, button, button_name):
    # The pointer is where it was when the saver started: only the click is input.
    with SaverFolder(program, settings_text(0, Monitors=mode)) as folder:
        copy = launch_saver(folder, pointer_area=areas()[index])
        dark = (1,) if mode == "Primary" else ()
        wait_until_every_monitor_covered(copy, f"{mode}: after the start", dark)
        xdotool("click", button)
        check_exits(copy, f"{mode}: after a {button_name} click on the {name} "
                          "monitor without a move")


@case
def the_prompt_shows_centred_on_the_primary_and_both_resume(program):
    with SaverFolder(program, protected_settings("Tide Pool4")) as folder:
        copy = start_on_every_monitor(folder)
        press("space")
        window = wait_for_focused(copy, "the prompt", prompt)
        x, y, width, height = geometry(window)
        primary = areas()[0]
        centre = (primary[0] + primary[2] / 2, primary[1] + primary[3] / 2)
        if abs(x + width / 2 - centre[0]) > 20 or abs(y + height / 2 - centre[1]) > 30:
            raise Failure(f"the prompt at {x},{y} {width}x{height} is not centred on the "
                          f"primary monitor {primary}")
        press("Escape")
        wait_gone(copy, "the prompt, after Esc,", prompt)
        wait_until_every_monitor_has_moving_fish(copy, "after Esc on the prompt")
        press("space")
        wait_for_focused(copy, "the second prompt", prompt)
        type_text("Tide Pool4")
        press("Return")
        check_exits(copy, "after the right password")


@case
def a_click_on_either_monitor_never_buries_the_prompt(program):
    # Opened from the second monitor, then clicked on either: the prompt stays
    # in front with the keyboard, and the password still ends the saver.
    with SaverFolder(program, protected_settings("Tide Pool4")) as folder:
        copy = start_on_every_monitor(folder)
        primary, second = areas()
        press("space")
        wait_for_focused(copy, "the prompt", prompt)
        press("Escape")
        wait_gone(copy, "the prompt, after Esc,", prompt)
        on_second = (second[0] + second[2] // 2, second[1] + second[3] // 2)
        xdotool("mousemove", *on_second, "click", "1")
        xdotool("mousemove_relative", "--", 5, 5)
        window = wait_for_focused(copy, "the prompt opened from the second monitor", prompt)
        for left, top, width, _ in (primary, second):
            xdotool("mousemove", left + width // 8, top + 40, "click", "1")
            # The click is handled by now if a second one after it is.
            xdotool("mousemove_relative", "--", 1, 1)
            if wait_for(lambda: prompt() != window, 0.5):
                raise Failure("the prompt went or lost its place after a click beside it",
                              screen.grab_for_report())
            wait_for_focused(copy, "the prompt after a click beside it", prompt)
        type_text("Tide Pool4")
        press("Return")
        check_exits(copy, "after the right password")


@case
def one_wide_tank_shows_one_fish_swimming_from_one_monitor_into_the_next(program):
    if LAYOUT == "Above":
        return  # side by side only: one above the other shares no row to cross at
    settings = settings_text(0, Monitors="Span")
    with SaverFolder(program, settings) as folder:
        copy = start_on_every_monitor(folder)
        primary, second = areas()
        # One fish in all, in the tank's one row: it swims from one monitor
        # into the other, and the rows it takes on each are the same rows.
        seen = {"primary": set(), "second": set()}
        on = {}

        def look():
            check_running(copy, "while the fish swims")
            frame = screen.grab()
            on["primary"] = fish_rows(frame, primary)
            on["second"] = fish_rows(frame, second)
            for name, rows in on.items():
                seen[name].update(rows)
            return frame

        if not wait_for(lambda: look() and all(seen.values()), 25):
            raise Failure("the fish did not swim from one monitor into the other", screen.grab())
        if not wait_for(lambda: look() and not all(on.values()), 10):
            raise Failure("the fish did not come wholly across", screen.grab())
        low, high = sorted(seen.values(), key=len)
        if len(low & high) < len(low) // 2 or len(high) > TALLEST_CELL:
            raise Failure(f"not one fish at one height: rows {min(seen['primary'])}.."
                          f"{max(seen['primary'])} on the primary, {min(seen['second'])}.."
                          f"{max(seen['second'])} on the second monitor", screen.grab())
        press("space")
        check_exits(copy, "after a key press")


@case
def primary_only_leaves_the_second_monitor_black_and_a_jump_there_ends_it(program):
    settings = settings_text(2, Monitors="Primary")
    with SaverFolder(program, settings) as folder:
        primary, second = areas()
        copy = launch_saver(folder, pointer_area=primary)

        def shown():
            frame = screen.grab()
            return covered(frame, primary) and fish_rows(frame, primary) and is_black(frame, second)

        if not wait_for(shown, LAYOUT_TIMEOUT, interval=0.1):
            raise Failure("not fish on the primary and the second monitor black", screen.grab())
        if wait_for(lambda: not shown(), 1, interval=0.1):
            raise Failure("the second monitor did not stay black", screen.grab())
        xdotool("mousemove", second[0] + second[2] // 2, second[1] + second[3] // 2)
        check_exits(copy, "after a pointer jump onto the dark monitor")


@case.table(("Each", "Span"))
def a_monitor_resized_switched_off_on_and_moved_under_the_running_saver_is_covered(program,
                                                                                    mode):
    # No message announces these under Wine 8.0: the saver looks at the monitors
    # itself. The pointer stays where it was: nothing here is input.
    with second_monitor_restored(), SaverFolder(program, settings_text(5, Monitors=mode)) as folder:
        # One wide tank's rows need not reach every monitor (one above the other).
        shown = (wait_until_every_monitor_has_moving_fish if mode == "Each" else
                 wait_until_every_monitor_covered)
        copy = launch_saver(folder, pointer_area=areas()[0])
        shown(copy, f"{mode}: after the start")
        steps = ((f"resized to {SMALLER_MODE}", ("--mode", SMALLER_MODE), 2),
                 ("switched off", ("--off",), 1),
                 ("switched on", ("--mode", SECOND_MODE, PLACE, PRIMARY_OUTPUT), 2),
                 ("moved", ("--mode", SECOND_MODE, ELSEWHERE, PRIMARY_OUTPUT), 2))
        for name, arguments, count in steps:
            move_second(*arguments, count=count)
            shown(copy, f"{mode}: after the second monitor was {name}")
        check_still_running(copy, f"{mode}: after the monitors changed under a still pointer")
        press("space")
        check_exits(copy, f"{mode}: after a key press")


@case
def a_monitor_switched_off_under_a_still_pointer_is_no_input(program):
    # Left of the primary, its going moves the primary's origin on the X root
    # and so the pointer's place in the desktop's coordinates.
    with second_monitor_restored(), SaverFolder(program, settings_text(0)) as folder:
        copy = start_on_every_monitor(folder)
        move_second("--off", count=1)
        wait_until_every_monitor_covered(copy, "after the second monitor was switched off")
        check_still_running(copy, "when a monitor was switched off under a still pointer")
        put_second_back()
        wait_until_every_monitor_covered(copy, "after the second monitor was switched on")
        check_still_running(copy, "when a monitor was switched on under a still pointer")
        press("space")
        check_exits(copy, "after a key press")


# How often the outputs come and go under the wide tank.
OUTPUT_ROUNDS = 10


@case
def a_wide_tank_lives_through_outputs_switched_on_and_off_with_freed_memory_filled(program):
    # Each change lays the wide tank out anew while its five fish swim: a list
    # of its windows walked while it changes would read freed memory, which
    # the heap fills here, and the saver would crash.
    settings = settings_text(5, Monitors="Span")
    with (freed_memory_filled(pathlib.Path(program).name), second_monitor_restored(),
          third_output_off_after(), SaverFolder(program, settings) as folder):
        copy = launch_saver(folder, pointer_area=areas()[0])
        wait_until_every_monitor_covered(copy, "after the start")
        for round_number in range(1, OUTPUT_ROUNDS + 1):
            set_output(THIRD_OUTPUT, "--mode", THIRD_MODE, THIRD_PLACE, PRIMARY_OUTPUT, count=3)
            move_second("--off", count=2)
            move_second("--mode", SECOND_MODE, PLACE, PRIMARY_OUTPUT, count=3)
            set_output(THIRD_OUTPUT, "--off", count=2)
            check_running(copy, f"in round {round_number} of the outputs coming and going")
        wait_until_every_monitor_covered(copy, "after the outputs came and went")
        check_still_running(copy, "after the outputs came and went")
