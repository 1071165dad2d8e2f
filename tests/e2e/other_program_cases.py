"""End-to-end cases of what happens beside the running saver without the
person touching it: another program that minimises or moves the saver's
window or takes the foreground, and changes of the display, under a still
pointer and while the prompt is up."""

import re

from harness import screen
from harness.cases import Cases, Failure
from harness.inputs import press, type_text, xdotool
from harness.launcher import SaverFolder
from harness.modes import modes_restored, switch_to, switch_to_smaller
from harness.saver import covered, fixed_row_windows, launch_saver, start_saver, watch_fixed_rows
from harness.settings import protected_settings, settings_text
from harness.waits import LAYOUT_TIMEOUT, check_exits, check_running, wait_for
from harness.windows import focused_window, geometry, prompt, wait_for_focused, windows_named, x_query

PASSWORD = "Reef Wall7"

case = Cases()


def act_on_the_saver(folder, action):
    """Runs the other program, which does `action` to every saver window."""
    other = folder.start_beside("other_program.exe", action)
    if not other.wait_exit(LAYOUT_TIMEOUT) or other.process.returncode != 0:
        raise Failure(f"the other program could not {action} a saver window:\n" +
                      other.log_tail(), screen.grab())


def check_covered_again(copy, action):
    if not wait_for(lambda: covered(screen.grab()), LAYOUT_TIMEOUT):
        raise Failure(f"the screen is not covered again after {action}", screen.grab())
    check_running(copy, f"after {action} from outside")


@case
def a_saver_window_minimised_hidden_or_moved_from_outside_covers_the_screen_again(program):
    with SaverFolder(program, protected_settings(PASSWORD)) as folder:
        copy, _ = start_saver(folder, 0)
        # Moved while the fish swim: the activation stays, the saver swims on.
        act_on_the_saver(folder, "move")
        check_covered_again(copy, "a move")
        # Under the prompt, which keeps the keyboard. (Minimised or hidden
        # while it swims, the saver also loses the activation, which opens
        # the prompt; under Wine 8.0 a program cannot then take the keyboard
        # back from the window manager, so those cases run under the prompt.)
        press("space")
        wait_for_focused(copy, "the prompt", prompt)
        for action in ("minimise", "hide"):
            act_on_the_saver(folder, action)
            check_covered_again(copy, action)
            wait_for_focused(copy, f"the prompt after {action}", prompt)
        type_text(PASSWORD)
        press("Return")
        check_exits(copy, "after the right password")


def start_other_program(folder, program):
    """Another Wine program with a window of its own: the preview host, whose
    frame window takes the foreground when activated."""
    other = folder.start_beside("preview_host.exe", program.name, 8)
    found = wait_for(lambda: (x_query("search", "--name", "^Preview host$") or "").split(),
                     LAYOUT_TIMEOUT, interval=0.2)
    if not found:
        other.kill()
        raise Failure("the other program's window did not appear", screen.grab())
    return other, found[0]


@case
def another_program_taking_the_foreground_ends_an_unprotected_saver(program):
    # Typing must never go to a program behind the saver: the other
    # program's new window takes the foreground, and the saver ends.
    with SaverFolder(program, settings_text(0)) as folder:
        copy, _ = start_saver(folder, 0)
        other, _ = start_other_program(folder, program)
        try:
            check_exits(copy, "after another program took the foreground")
        finally:
            other.kill()


@case.table(("unprotected", "protected"))
def another_program_closing_the_saver_disturbs_it(program, protection):
    # Presentation and meeting programs stop a running saver so: an
    # unprotected one ends, a protected one asks for the password first.
    if protection == "unprotected":
        with SaverFolder(program, settings_text(0)) as folder:
            copy, _ = start_saver(folder, 0)
            act_on_the_saver(folder, "close")
            check_exits(copy, "after another program closed it")
        return
    with SaverFolder(program, protected_settings(PASSWORD)) as folder:
        copy, _ = start_saver(folder, 0)
        act_on_the_saver(folder, "close")
        wait_for_focused(copy, "the prompt after another program closed the saver", prompt)
        type_text(PASSWORD)
        press("Return")
        check_exits(copy, "after the right password")


OTHER_CAPTION = "Other program"
TYPE_BOX_SECONDS = 6


def open_type_box(folder):
    """The other program's window with an edit box, which takes the
    foreground and, once TYPE_BOX_SECONDS have passed, reports what reached it."""
    other = folder.start_beside("other_program.exe", "type", TYPE_BOX_SECONDS)
    found = wait_for(lambda: windows_named(OTHER_CAPTION), LAYOUT_TIMEOUT, interval=0.1)
    if not found:
        other.kill()
        raise Failure("the other program's window did not appear", screen.grab())
    # It may hold the keyboard only a moment before the prompt takes it back.
    wait_for(lambda: focused_window() == found[0], 2, interval=0.05)
    return other


def typed_into(other):
    if not other.wait_exit(TYPE_BOX_SECONDS + LAYOUT_TIMEOUT):
        other.kill()
        raise Failure("the other program did not end", screen.grab())
    match = re.search(r"typed: \[(.*)\]", other.log_tail())
    if match is None:
        raise Failure("the other program did not say what was typed:\n" + other.log_tail())
    return match[1]


def click_on(window):
    x, y, width, height = geometry(window)
    xdotool("mousemove", x + width // 2, y + height // 2)
    xdotool("click", 1)


@case
def keys_typed_while_another_program_is_in_front_of_the_prompt_never_reach_it(program):
    with SaverFolder(program, protected_settings(PASSWORD)) as folder:
        copy, _ = start_saver(folder, 0)
        press("space")
        wait_for_focused(copy, "the prompt", prompt)
        other = open_type_box(folder)
        type_text("Sesame7")
        typed = typed_into(other)
        if typed:
            raise Failure(f"the other program in front of the prompt received {typed!r}",
                          screen.grab())
        # The prompt is still there, in front; a click on it takes the keyboard.
        window = prompt()
        if window is None:
            raise Failure("the prompt went while another program was in front", screen.grab())
        click_on(window)
        wait_for_focused(copy, "the prompt after a click on it", prompt)
        # What was typed may have reached the prompt instead: start afresh.
        press("Escape")
        check_running(copy, "after the prompt was cancelled")
        press("space")
        wait_for_focused(copy, "a fresh prompt", prompt)
        type_text(PASSWORD)
        press("Return")
        check_exits(copy, "after the right password")


@case
def a_display_change_under_a_still_pointer_leaves_the_saver_running(program):
    # The window is resized under the pointer, which the system reports to it
    # as a move in the window's new place: no input. (A pointer that the
    # change itself moves is no input either; under Wine 8.0 its move arrives
    # before the monitors change, so only the native cases show that.)
    with modes_restored() as (_, height), SaverFolder(program, settings_text(0)) as folder:
        copy = launch_saver(folder, pointer_area=(300, 200, 200, 200))
        watch_fixed_rows(copy, fixed_row_windows(0, height))
        switch_to_smaller()
        if not wait_for(lambda: covered(screen.grab()), LAYOUT_TIMEOUT):
            raise Failure("the smaller display is not covered", screen.grab())
        if copy.wait_exit(1.5):
            raise Failure("the saver ended on a change of the display under a still pointer")


@case
def a_display_grown_while_the_prompt_is_up_is_covered_at_once(program):
    with modes_restored() as (width, height):
        switch_to_smaller()
        with SaverFolder(program, protected_settings(PASSWORD)) as folder:
            copy, _ = start_saver(folder, 0)
            press("space")
            wait_for_focused(copy, "the prompt", prompt)
            switch_to(f"{width}x{height}", height)
            # Covered whole while the prompt is still up, not once it closes.
            if not wait_for(lambda: covered(screen.grab()), LAYOUT_TIMEOUT):
                raise Failure("the grown display is not covered while the prompt is up",
                              screen.grab())
            if prompt() is None:
                raise Failure("the prompt went when the display grew", screen.grab())
            type_text(PASSWORD)
            press("Return")
            check_exits(copy, "after the right password")
