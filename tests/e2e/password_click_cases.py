"""End-to-end cases of the password windows operated with the mouse, as a
person would: the prompt's OK and Cancel, the wrong-password notice's OK, a
click on the saver beside either of them, and the change-password dialog's
OK. Judged as the keyboard cases in password_cases.py are.
"""

import time

from harness import screen
from harness.cases import Cases, Failure
from harness.inputs import press, type_text, xdotool
from harness.launcher import SaverFolder
from harness.saver import check_swims_on, start_saver
from harness.settings import check_new_verifier, protected_settings
from harness.waits import check_exits, check_running
from harness.windows import (CHANGE_PASSWORD_CLIENT, CHANGE_PASSWORD_OK, NOTICE_CLIENT, NOTICE_OK,
                             PROMPT_CANCEL, PROMPT_CLIENT, PROMPT_OK, SAVER_CAPTION,
                             change_password_dialog, click, notice, prompt, wait_for_focused,
                             windows_named)

PASSWORD = "Tide Pool4"
BESIDE = (40, 40)  # screen pixels: on the saver, well away from the centred windows
STAYS_OPEN = 0.5  # seconds a window must outlast a click that must not close it

case = Cases()


def open_prompt_by_click(copy):
    xdotool("click", 1)
    return wait_for_focused(copy, "the password prompt after a click on the saver", prompt)


def check_click_beside_does_nothing(copy, description, find):
    """A click on the saver beside the window leaves it up and holding the
    keyboard, alone, and the saver running."""
    xdotool("mousemove", *BESIDE, "click", 1)
    time.sleep(STAYS_OPEN)
    check_running(copy, f"after a click on the saver beside {description}")
    wait_for_focused(copy, f"{description} after a click on the saver beside it", find)
    shown = windows_named(SAVER_CAPTION)
    if len(shown) != 1:
        raise Failure(f"{len(shown)} password windows after a click beside {description}",
                      screen.grab_for_report())


@case
def prompt_clicks_beside_it_do_nothing_cancel_resumes_and_ok_ends_the_saver(program):
    with SaverFolder(program, protected_settings(PASSWORD)) as folder:
        copy, rows = start_saver(folder, 0)
        window = open_prompt_by_click(copy)
        check_click_beside_does_nothing(copy, "the prompt", prompt)
        click(window, PROMPT_CLIENT, PROMPT_CANCEL)
        check_swims_on(copy, rows, "after a click on the prompt's Cancel")
        window = open_prompt_by_click(copy)
        type_text(PASSWORD.lower())
        click(window, PROMPT_CLIENT, PROMPT_OK)
        check_exits(copy, "after the right password and a click on the prompt's OK")


@case
def notice_clicks_beside_it_do_nothing_and_its_ok_resumes_the_saver(program):
    with SaverFolder(program, protected_settings(PASSWORD)) as folder:
        copy, rows = start_saver(folder, 0)
        window = open_prompt_by_click(copy)
        type_text("Tide")
        click(window, PROMPT_CLIENT, PROMPT_OK)
        shown = wait_for_focused(copy, "the wrong-password notice after a click on OK", notice)
        check_click_beside_does_nothing(copy, "the notice", notice)
        click(shown, NOTICE_CLIENT, NOTICE_OK)
        check_swims_on(copy, rows, "after a click on the notice's OK")


@case
def change_password_ok_by_click_stores_the_new_password(program):
    with SaverFolder(program, "") as folder:
        folder.settings_file.unlink()
        copy = folder.start("/a")
        dialog = wait_for_focused(copy, "the change-password dialog", change_password_dialog)
        type_text("Sea Glass")
        press("Tab")
        type_text("Sea Glass")
        click(dialog, CHANGE_PASSWORD_CLIENT, CHANGE_PASSWORD_OK)
        check_exits(copy, "after a click on the change-password dialog's OK", name="the program")
        check_new_verifier(folder, "Sea Glass", None, "a password set with a click on OK")
