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

import dialog_windows
import screen
from e2e_cases import Cases, runner
from saver_process import SaverFolder, settings_text, wait_for, xdotool

LAYOUT = os.environ.get("QUILL_MONITORS", "")
PRIMARY = (1280, 1024)
SECOND = (1024, 768)

case = Cases()
register = case.register


def areas():
    """(left, top, width, height) of the primary and the second monitor on the X root."""
    if LAYOUT == "LeftOf":
        return (SECOND[0], 0) + PRIMARY, (0, 0) + SECOND
    if LAYOUT == "Above":
        return (0, SECOND[1]) + PRIMARY, (0, 0) + SECOND
    return (0, 0) + PRIMARY, (PRIMARY[0], 0) + SECOND


def blue_share(frame, area):
    left, top, width, height = area
    blue = bytes(screen.BLUE + (0,))
    count = 0
    for y in range(top, top + height):
        row = frame.row(y)[4 * left:4 * (left + width)]
        count += row.count(blue)  # whole pixels: every offset is a multiple of 4
    return count / (width * height)


def area_pixels(frame, area):
    left, top, width, height = area
    return b"".join(frame.row(y)[4 * left:4 * (left + width)] for y in range(top, top + height))


def check_both_covered_with_fish(copy, after):
    """Both monitors blue, each with fish of its own that move."""
    previous = None
    moved = [False, False]
    deadline = time.monotonic() + runner.LAYOUT_TIMEOUT
    frame = None
    while time.monotonic() < deadline:
        if not copy.running():
            raise runner.Failure(f"the saver ended {after}\n" + copy.log_tail())
        frame = screen.grab()
        shares = [blue_share(frame, area) for area in areas()]
        covered = all(0.85 < share < 1.0 for share in shares)
        if covered and previous is not None:
            for index, area in enumerate(areas()):
                moved[index] |= area_pixels(frame, area) != area_pixels(previous, area)
            if all(moved):
                return
        previous = frame if covered else None
        time.sleep(0.1)
    raise runner.Failure(f"{after}: not both monitors blue with moving fish (moved: {moved}, "
                         f"blue shares {[round(blue_share(frame, a), 3) for a in areas()]})",
                         frame)


def start_saver(folder):
    primary, _ = areas()
    # Over the primary, off the fish rows of one fish.
    xdotool("mousemove", primary[0] + primary[2] // 2, primary[1] + primary[3] // 20)
    copy = folder.start()
    check_both_covered_with_fish(copy, "after the start")
    return copy


@case
def every_monitor_gets_its_own_fish_and_a_click_on_the_second_ends_it(program):
    with SaverFolder(program, settings_text(0)) as folder:
        copy = start_saver(folder)
        _, second = areas()
        # Moving there is a jump: it ends the saver as a click would.
        xdotool("mousemove", second[0] + second[2] // 2, second[1] + second[3] // 20, "click", "1")
        if not copy.wait_exit(runner.EXIT_TIMEOUT):
            raise runner.Failure("the saver still runs after a click on the second monitor",
                                 screen.grab())


@case
def the_prompt_shows_centred_on_the_primary_and_both_resume(program):
    import password_cases  # its settings and verifier helpers

    with SaverFolder(program, password_cases.protected_settings("Tide Pool4")) as folder:
        copy = start_saver(folder)
        xdotool("key", "space")

        def prompt():
            return dialog_windows.window_of(dialog_windows.SAVER_CAPTION,
                                          dialog_windows.PROMPT_CLIENT)

        window = dialog_windows.wait_for_focused(copy, "the prompt", prompt)
        x, y, width, height = dialog_windows.geometry(window)
        primary, _ = areas()
        centre = (primary[0] + primary[2] / 2, primary[1] + primary[3] / 2)
        if abs(x + width / 2 - centre[0]) > 20 or abs(y + height / 2 - centre[1]) > 30:
            raise runner.Failure(f"the prompt at {x},{y} {width}x{height} is not centred on the "
                                 f"primary monitor {primary}")
        xdotool("key", "Escape")
        dialog_windows.wait_gone(copy, "the prompt, after Esc,", prompt)
        check_both_covered_with_fish(copy, "after Esc on the prompt")
        xdotool("key", "space")
        dialog_windows.wait_for_focused(copy, "the second prompt", prompt)
        password_cases.type_text("Tide Pool4")
        xdotool("key", "Return")
        if not copy.wait_exit(runner.EXIT_TIMEOUT):
            raise runner.Failure("the saver still runs after the right password", screen.grab())
