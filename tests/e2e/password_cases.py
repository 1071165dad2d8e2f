"""End-to-end cases of the password: the prompt of a protected saver, the
wrong-password notice and the change-password dialog ("/A"), operated
through the keyboard and judged by the windows on the screen, the saver's
pixels and the settings file it leaves behind.
"""

import base64
import hashlib
import os
import re
import time

import screen
from dialog_windows import (CHANGE_PASSWORD_CAPTION, SAVER_CAPTION, WINDOW_TIMEOUT,
                            change_password_dialog, notice, prompt, wait_for_focused, wait_gone,
                            windows_named)
from e2e_cases import Cases, Failure
from saver_helpers import LAYOUT_TIMEOUT, check_exits, check_running, outside, start_saver
from saver_process import INI_NAME, SaverFolder, press, type_text, wait_for

SECTION = "Quillmere"
MARKER = "$pbkdf2-sha256$"
TEST_ITERATIONS = 1000  # the count is read from the verifier; a small one keeps setup quick
PROMPT_SECONDS = 30

case = Cases()


# --- the settings file ---------------------------------------------------


def make_verifier(password, iterations=TEST_ITERATIONS):
    salt = os.urandom(16)
    key = hashlib.pbkdf2_hmac("sha256", password.upper().encode("utf-8"), salt, iterations)
    return (f"{MARKER}{iterations}${base64.b64encode(salt).decode()}$"
            f"{base64.b64encode(key).decode()}")


def verifier_matches(stored, password):
    match = re.fullmatch(re.escape(MARKER) + r"([1-9][0-9]*)\$([A-Za-z0-9+/=]+)\$([A-Za-z0-9+/=]+)",
                         stored)
    if not match:
        return False
    iterations, salt, key = int(match[1]), base64.b64decode(match[2]), base64.b64decode(match[3])
    return hashlib.pbkdf2_hmac("sha256", password.upper().encode("utf-8"), salt,
                               iterations) == key


def protected_settings(password):
    return (f"[{SECTION}]\r\nNumFish=0\r\nFishSpeed=1\r\nPWProtected=True\r\n"
            f"Password={make_verifier(password)}\r\n")


def stored_password(folder):
    """The Password value in the folder's settings file; None when there is
    no such key (or no file)."""
    try:
        text = (folder.path / INI_NAME).read_text(encoding="ascii")
    except FileNotFoundError:
        return None
    match = re.search(r"^Password=(.*?)\r?$", text, re.MULTILINE)
    return match[1] if match else None


# --- windows -------------------------------------------------------------


# --- the saver -------------------------------------------------------------


def open_prompt(copy):
    press("space")
    return wait_for_focused(copy, "the password prompt after a key press", prompt)


def check_swims_on(copy, rows, after):
    """Fails unless the saver runs on after the given event: no window left
    over the saver and the fish moving again."""
    wait_gone(copy, f"a password window, {after},", lambda: prompt() or notice())
    previous = [None]

    def moved():
        check_running(copy, after)
        frame = screen.grab()
        if outside(frame.non_blue_rows(), rows):
            return None  # a window is still being taken off the screen
        changed = previous[0] is not None and frame.pixels != previous[0].pixels
        previous[0] = frame
        return changed

    if not wait_for(moved, LAYOUT_TIMEOUT, interval=0.1):
        raise Failure(f"the fish did not swim on {after}", previous[0] or screen.grab())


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


def check_new_verifier(folder, password, before, description):
    stored = stored_password(folder)
    if not stored or not stored.startswith(MARKER):
        raise Failure(f"{description}: Password={stored!r} is no verifier")
    text = (folder.path / INI_NAME).read_text(encoding="ascii").upper()
    if password.upper() in text:
        raise Failure(f"{description}: the settings file holds the password itself")
    if stored == before:
        raise Failure(f"{description}: the verifier did not change")
    if not verifier_matches(stored, password):
        raise Failure(f"{description}: {stored} is no verifier of {password!r}")
    return stored


TAB, ENTER, ESC = ("Tab",), ("Return",), ("Escape",)


@case
def change_password_sets_changes_and_removes_it(program):
    with SaverFolder(program, "") as folder:
        (folder.path / INI_NAME).unlink()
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
        settings = (folder.path / INI_NAME).read_bytes()
        copy = folder.start("/a")
        window = wait_for_focused(copy, "the change-password dialog", change_password_dialog)
        type_text("Sea Glas")
        press("Tab")
        type_text("Kelp")
        press("Tab")
        type_text("Kelp")
        press("Return")

        def message_box():
            return next((w for w in windows_named(CHANGE_PASSWORD_CAPTION) if w != window), None)

        wait_for_focused(copy, "the wrong-old-password message box", message_box)
        press("Return")
        wait_gone(copy, "the message box, after Enter,", message_box)
        if not copy.running() or change_password_dialog() != window:
            raise Failure("the dialog did not stay open after the message box",
                          screen.grab_for_report())
        if (folder.path / INI_NAME).read_bytes() != settings:
            raise Failure("a wrong old password changed the settings file")
        wait_for_focused(copy, "the dialog, after the message box", change_password_dialog)
        press("Escape")
        check_exits(copy, "after Esc on the dialog")
        if (folder.path / INI_NAME).read_bytes() != settings:
            raise Failure("Cancel after a wrong old password changed the settings file")
