"""End-to-end cases of other programs beside the running saver: one that
minimises or moves the saver's window, one that takes the foreground, and a
change of the display that moves the pointer without anyone touching it."""

import shutil

import screen
from dialog_windows import prompt, wait_for_focused, wait_gone, x_query
from e2e_cases import Cases, Failure
from password_cases import protected_settings
from saver_cases import SMALLER_MODE, add_mode, set_mode
from saver_helpers import (LAYOUT_TIMEOUT, check_exits, check_running, covered, display_size,
                           start_saver)
from saver_process import RunningCopy, SaverFolder, press, settings_text, type_text, wait_for, xdotool

PASSWORD = "Reef Wall7"
SAVER_CAPTION = "SCRNSAVE : Quillmere"

case = Cases()


def saver_windows():
    found = (x_query("search", "--name", f"^{SAVER_CAPTION}$") or "").split()
    if not found:
        raise Failure("no saver window on the X display", screen.grab())
    return found


@case
def a_saver_window_minimised_or_moved_from_outside_covers_the_screen_again(program):
    with SaverFolder(program, protected_settings(PASSWORD)) as folder:
        copy, _ = start_saver(folder, 0)
        for step in (["windowminimize"], ["windowmove", "300", "200"]):
            for window in saver_windows():
                xdotool(step[0], window, *step[1:])
            # Back over the screen at once; losing the activation to nobody
            # may open the prompt, which then takes the keyboard.
            if not wait_for(lambda: covered(screen.grab()), LAYOUT_TIMEOUT):
                raise Failure(f"the screen is not covered again after {step[0]}", screen.grab())
            check_running(copy, f"after {step[0]} from outside")
            if prompt():
                press("Escape")
                wait_gone(copy, "the prompt, after Esc,", prompt)
        press("space")
        wait_for_focused(copy, "the prompt", prompt)
        type_text(PASSWORD)
        press("Return")
        check_exits(copy, "after the right password")


def start_other_program(folder, program):
    """Another Wine program with a window of its own: the preview host, whose
    frame window takes the foreground when activated."""
    shutil.copy2(program.parent / "preview_host.exe", folder.path)
    other = RunningCopy(folder.path / "preview_host.exe", [program.name, "8"],
                        folder.path / "other.log")
    found = wait_for(lambda: (x_query("search", "--name", "^Preview host$") or "").split(),
                     LAYOUT_TIMEOUT, interval=0.2)
    if not found:
        other.kill()
        raise Failure("the other program's window did not appear", screen.grab())
    return other, found[0]


@case
def another_program_taking_the_foreground_ends_an_unprotected_saver(program):
    # Typing must never go to a program behind the saver.
    with SaverFolder(program, settings_text(0)) as folder:
        copy, _ = start_saver(folder, 0)
        other, window = start_other_program(folder, program)
        try:
            check_running(copy, "when another program opened a window")
            xdotool("windowactivate", window)
            check_exits(copy, "after another program took the foreground")
        finally:
            other.kill()


@case
def a_display_change_that_moves_the_pointer_leaves_the_saver_running(program):
    width, height = display_size()
    name, _ = SMALLER_MODE
    add_mode()
    with SaverFolder(program, settings_text(0)) as folder:
        copy, _ = start_saver(folder, 0)
        try:
            # Outside the smaller mode: the system moves the pointer into it.
            xdotool("mousemove", width - 40, height - 40)
            check_running(copy, "after the pointer was put in place")
            set_mode(name)
            if wait_for(lambda: display_size()[1] == 768, LAYOUT_TIMEOUT) is None:
                raise Failure("the display did not change its mode", screen.grab())
            if not wait_for(lambda: covered(screen.grab()), LAYOUT_TIMEOUT):
                raise Failure("the smaller display is not covered", screen.grab())
            if copy.wait_exit(1.5):
                raise Failure("the saver ended when the display change moved the pointer")
        finally:
            set_mode(f"{width}x{height}")
