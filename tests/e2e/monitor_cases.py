"""End-to-end cases of a desktop with two monitors: run only when
tools/with-wine-display.sh has started one (QUILL_MONITORS names the second
monitor's place: LeftOf, RightOf or Above the 1280x1024 primary; the second
one is 1024x768). Each monitor gets a saver window with its own fish; a
click on either disturbs the saver; the prompt shows centred on the primary.

On the X root the two monitors lie side by side or one above the other, the
part of the root that neither covers stays black.
"""

import os
import time

import screen
from dialog_windows import geometry, prompt, wait_for_focused, wait_gone
from e2e_cases import Cases, Failure
from password_cases import protected_settings
from saver_helpers import LAYOUT_TIMEOUT, check_exits, check_running, covered, launch_saver
from saver_process import SaverFolder, press, settings_text, type_text, wait_for, xdotool

LAYOUT = os.environ.get("QUILL_MONITORS", "")
PRIMARY = (1280, 1024)
TALLEST_FISH = 117  # pixels at 96 dpi
SECOND = (1024, 768)

case = Cases()


def areas():
    """(left, top, width, height) of the primary and the second monitor on the X root."""
    if LAYOUT == "LeftOf":
        return (SECOND[0], 0) + PRIMARY, (0, 0) + SECOND
    if LAYOUT == "Above":
        return (0, SECOND[1]) + PRIMARY, (0, 0) + SECOND
    return (0, 0) + PRIMARY, (PRIMARY[0], 0) + SECOND


def check_both_covered_with_fish(copy, after):
    """Both monitors blue, each with fish of its own that move."""
    previous = None
    moved = [False, False]
    deadline = time.monotonic() + LAYOUT_TIMEOUT
    frame = None
    while time.monotonic() < deadline:
        check_running(copy, after)
        frame = screen.grab()
        both = all(covered(frame, area) for area in areas())
        if both and previous is not None:
            for index, area in enumerate(areas()):
                moved[index] |= frame.rows(area) != previous.rows(area)
            if all(moved):
                return
        previous = frame if both else None
        time.sleep(0.1)
    raise Failure(f"{after}: not both monitors blue with moving fish (moved: {moved}, covered: "
                  f"{[covered(frame, area) for area in areas()]})", frame)


def start_saver(folder):
    primary, _ = areas()
    copy = launch_saver(folder, pointer_area=primary)
    check_both_covered_with_fish(copy, "after the start")
    return copy


@case
def every_monitor_gets_its_own_fish_and_a_click_on_the_second_ends_it(program):
    with SaverFolder(program, settings_text(0)) as folder:
        copy = start_saver(folder)
        _, second = areas()
        # Moving there is a jump: it ends the saver as a click would.
        xdotool("mousemove", second[0] + second[2] // 2, second[1] + second[3] // 20, "click", "1")
        check_exits(copy, "after a click on the second monitor")


@case
def the_prompt_shows_centred_on_the_primary_and_both_resume(program):
    with SaverFolder(program, protected_settings("Tide Pool4")) as folder:
        copy = start_saver(folder)
        press("space")
        window = wait_for_focused(copy, "the prompt", prompt)
        x, y, width, height = geometry(window)
        primary, _ = areas()
        centre = (primary[0] + primary[2] / 2, primary[1] + primary[3] / 2)
        if abs(x + width / 2 - centre[0]) > 20 or abs(y + height / 2 - centre[1]) > 30:
            raise Failure(f"the prompt at {x},{y} {width}x{height} is not centred on the "
                          f"primary monitor {primary}")
        press("Escape")
        wait_gone(copy, "the prompt, after Esc,", prompt)
        check_both_covered_with_fish(copy, "after Esc on the prompt")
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
        copy = start_saver(folder)
        primary, second = areas()
        press("space")
        wait_for_focused(copy, "the prompt", prompt)
        press("Escape")
        wait_gone(copy, "the prompt, after Esc,", prompt)
        on_second = (second[0] + second[2] // 2, second[1] + second[3] // 2)
        xdotool("mousemove", *on_second, "click", "1")
        xdotool("mousemove_relative", "--", 5, 5)
        wait_for_focused(copy, "the prompt opened from the second monitor", prompt)
        for left, top, width, _ in (primary, second):
            xdotool("mousemove", left + width // 8, top + 40, "click", "1")
            time.sleep(0.3)
            wait_for_focused(copy, "the prompt after a click beside it", prompt)
        type_text("Tide Pool4")
        press("Return")
        check_exits(copy, "after the right password")


def fish_rows(frame, area):
    """The rows of the area that hold anything other than the saver's blue."""
    blue = bytes(screen.BLUE + (0,)) * area[2]
    return [area[1] + index for index, row in enumerate(frame.rows(area)) if row != blue]


@case
def one_wide_tank_shows_one_fish_swimming_from_one_monitor_into_the_next(program):
    if LAYOUT == "Above":
        return  # side by side only: one above the other shares no row to cross at
    settings = settings_text(0) + "Monitors=Span\r\n"
    with SaverFolder(program, settings) as folder:
        copy = start_saver(folder)
        primary, second = areas()
        # One fish in all, in the tank's one row: it swims from one monitor
        # into the other, and the rows it takes on each are the same rows.
        seen = {"primary": set(), "second": set()}
        deadline = time.monotonic() + 25
        while time.monotonic() < deadline and not all(seen.values()):
            check_running(copy, "while the fish swims")
            frame = screen.grab()
            seen["primary"].update(fish_rows(frame, primary))
            seen["second"].update(fish_rows(frame, second))
            time.sleep(0.05)
        if not all(seen.values()):
            raise Failure("the fish did not swim from one monitor into the other", screen.grab())
        time.sleep(1)  # wholly across
        frame = screen.grab()
        seen["primary"].update(fish_rows(frame, primary))
        seen["second"].update(fish_rows(frame, second))
        low, high = (sorted(seen.values(), key=len))
        if len(low & high) < len(low) // 2 or len(high) > TALLEST_FISH:
            raise Failure(f"not one fish at one height: rows {min(seen['primary'])}.."
                          f"{max(seen['primary'])} on the primary, {min(seen['second'])}.."
                          f"{max(seen['second'])} on the second monitor", frame)
        press("space")
        check_exits(copy, "after a key press")


@case
def primary_only_leaves_the_second_monitor_black_and_a_jump_there_ends_it(program):
    settings = settings_text(2) + "Monitors=Primary\r\n"
    with SaverFolder(program, settings) as folder:
        primary, second = areas()
        copy = launch_saver(folder, pointer_area=primary)
        black = bytes((0, 0, 0, 0)) * second[2]

        def shown():
            frame = screen.grab()
            return (covered(frame, primary) and fish_rows(frame, primary) and
                    all(row == black for row in frame.rows(second)))

        if not wait_for(shown, LAYOUT_TIMEOUT, interval=0.1):
            raise Failure("not fish on the primary and the second monitor black", screen.grab())
        for _ in range(10):
            time.sleep(0.1)
            if not shown():
                raise Failure("the second monitor did not stay black", screen.grab())
        xdotool("mousemove", second[0] + second[2] // 2, second[1] + second[3] // 2)
        check_exits(copy, "after a pointer jump onto the dark monitor")
