"""End-to-end cases of the password: the prompt of a protected saver, the
wrong-password notice and the change-password dialog ("/A"), operated
through the keyboard and judged by the windows on the screen, the saver's
pixels and the settings file it leaves behind.
"""

import time

from harness import screen
from harness.cases import Cases, Failure
from harness.inputs import press, type_text
from harness.launcher import SaverFolder
from harness.saver import check_swims_on, start_saver
from harness.settings import check_new_verifier, protected_settings, stored_password, verifier_matches
from harness.waits import WINDOW_TIMEOUT, check_exits
from harness.windows import (CHANGE_PASSWORD_CAPTION, SAVER_CAPTION, change_password_dialog,
                             message_box, notice, prompt, wait_for_focused, wait_gone,
                             windows_named)

PROMPT_SECONDS = 30

case = Cases()


def open_prompt(copy):
    press("space")
    return wait_for_focused(copy, "the password prompt after a key press", prompt)


@case
def right_password_in_another_case_ends_a_protected_saver(program):
    with SaverFolder(program, protected_settings("Tide Pool4")) as folder:
        copy, _ = start_saver(folder, 0)
        open_prompt(copy)
        type_text("tIDE pOOL4")
        press("Return")
        check_exits(copy, "after the right password in another letter case")


@case
def wrong_password_shows_the_notice_then_the_saver_runs_on(program):
    with SaverFolder(program, protected_settings("Tide Pool4")) as folder:
        copy, rows = start_saver(folder, 0)
        open_prompt(copy)
        # The right text with a trailing space: nothing is trimmed.
        type_text("Tide Pool4 ")
        press("Return")
        wait_for_focused(copy, "the wrong-password notice", notice)
        if prompt() is not None:
            raise Failure("the prompt is still shown beside the notice", screen.grab_for_report())
        press("Return")
        check_swims_on(copy, rows, "after Enter on the wrong-password notice")
        # The next disturbance opens a fresh prompt with an empty box.
        open_prompt(copy)
        type_text("Tide Pool4")
        press("Return")
        check_exits(copy, "after the right password on the second prompt")


def check_one_prompt_in_front(copy, after):
    """Fails unless exactly one prompt is up and it holds the keyboard."""
    time.sleep(0.5)  # what the keys set off has had its time
    wait_for_focused(copy, f"the prompt {after}", prompt)
    shown = windows_named(SAVER_CAPTION)
    if len(shown) != 1:
        raise Failure(f"{len(shown)} password windows {after}", screen.grab_for_report())


def check_key_twice_keeps_one_prompt(program, key, name):
    """A key pressed on the saver and again on its prompt leaves one prompt
    in front, and the password typed next ends the saver."""
    with SaverFolder(program, protected_settings("Tide Pool4")) as folder:
        copy, _ = start_saver(folder, 0)
        press(key)
        check_one_prompt_in_front(copy, f"after {name} on the saver")
        press(key)
        check_one_prompt_in_front(copy, f"after {name} on the prompt")
        # The first key goes into the box: no second prompt takes it.
        type_text("Tide Pool4")
        press("Return")
        check_exits(copy, f"after the right password, typed after {name}")


@case
def ctrl_esc_keeps_one_prompt_in_front_and_the_password_ends_the_saver(program):
    # Ctrl opens the prompt; the guard turns the Esc into the saver's hot key.
    check_key_twice_keeps_one_prompt(program, "ctrl+Escape", "Ctrl+Esc")


@case
def windows_key_opens_the_prompt_of_a_protected_saver(program):
    check_key_twice_keeps_one_prompt(program, "super", "the Windows key")


@case
def cancel_on_the_prompt_resumes_the_saver(program):
    with SaverFolder(program, protected_settings("Tide Pool4")) as folder:
        copy, rows = start_saver(folder, 0)
        open_prompt(copy)
        type_text("Tide")
        press("Escape")
        check_swims_on(copy, rows, "after Esc on the prompt")


@case
def untouched_prompt_closes_after_30_seconds(program):
    with SaverFolder(program, protected_settings("Tide Pool4")) as folder:
        copy, rows = start_saver(folder, 0)
        disturbed = time.monotonic()
        open_prompt(copy)
        shown = time.monotonic()
        wait_gone(copy, "the untouched prompt", prompt, PROMPT_SECONDS + WINDOW_TIMEOUT)
        waited = time.monotonic() - disturbed
        if waited < PROMPT_SECONDS - 1:
            raise Failure(f"the untouched prompt closed after {waited:.1f} s "
                          f"(shown {shown - disturbed:.1f} s after the key press)")
        check_swims_on(copy, rows, f"after the prompt timed out ({waited:.1f} s)")


# --- the change-password dialog --------------------------------------------


def run_dialog(folder, description, *keys):
    """Starts "/A", types the keys into the dialog (texts are typed, tuples
    are key names) and waits until the program has ended."""
    copy = folder.start("/a")
    wait_for_focused(copy, f"the change-password dialog ({description})",
                     change_password_dialog)
    for key in keys:
        if isinstance(key, tuple):
            press(*key)
        else:
            type_text(key)
    check_exits(copy, f"after {description}")


TAB, ENTER, ESC = ("Tab",), ("Return",), ("Escape",)


@case
def change_password_sets_changes_and_removes_it(program):
    with SaverFolder(program, "") as folder:
        folder.settings_file.unlink()
        # No password yet: the focus starts in the new box, so the first Tab
        # leads to the retype box.
        run_dialog(folder, "a first password", "Sea Glass", TAB, "Sea Glass", ENTER)
        first = check_new_verifier(folder, "Sea Glass", None, "a first password")
        # The old one in another case; a retype that differs only in case.
        run_dialog(folder, "a change", "SEA gLASS", TAB, "Kelp9 Bed", TAB, "KELP9 BED", ENTER)
        second = check_new_verifier(folder, "Kelp9 Bed", first, "a change")
        if verifier_matches(second, "Sea Glass"):
            raise Failure("the old password still matches after the change")
        run_dialog(folder, "both new boxes left empty", "kelp9 bed", ENTER)
        if stored_password(folder) != "":
            raise Failure(f"after a removal Password={stored_password(folder)!r}, "
                          "expected an empty value")


@case
def wrong_old_password_keeps_the_dialog_and_the_file(program):
    with SaverFolder(program, protected_settings("Sea Glass")) as folder:
        settings = folder.settings_file.read_bytes()
        copy = folder.start("/a")
        window = wait_for_focused(copy, "the change-password dialog", change_password_dialog)
        type_text("Sea Glas")
        press("Tab")
        type_text("Kelp")
        press("Tab")
        type_text("Kelp")
        press("Return")

        def box():
            return message_box(CHANGE_PASSWORD_CAPTION, window)

        wait_for_focused(copy, "the wrong-old-password message box", box)
        press("Return")
        wait_gone(copy, "the message box, after Enter,", box)
        if not copy.running() or change_password_dialog() != window:
            raise Failure("the dialog did not stay open after the message box",
                          screen.grab_for_report())
        if folder.settings_file.read_bytes() != settings:
            raise Failure("a wrong old password changed the settings file")
        wait_for_focused(copy, "the dialog, after the message box", change_password_dialog)
        press("Escape")
        check_exits(copy, "after Esc on the dialog")
        if folder.settings_file.read_bytes() != settings:
            raise Failure("Cancel after a wrong old password changed the settings file")
