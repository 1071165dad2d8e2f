"""End-to-end cases of the password: the prompt of a protected saver, the
wrong-password notice and the change-password dialog ("/A"), operated
through the keyboard and judged by the windows on the screen, the saver's
pixels and the settings file it leaves behind.

run_e2e.py registers these cases with register(), which hands over the
runner's own helpers and its Failure, so that a failing case is reported and
its screen saved like any other.
"""

import base64
import hashlib
import os
import re
import time

import dialog_windows
import screen
from dialog_windows import (NOTICE_CLIENT, PROMPT_CLIENT, SAVER_CAPTION, WINDOW_TIMEOUT,
                            wait_for_focused, wait_gone, window_of, windows_named)
from e2e_cases import Cases, runner
from saver_process import INI_NAME, SaverFolder, wait_for, xdotool

SECTION = "Quillmere"
DIALOG_CAPTION = "Change Password"
MARKER = "$pbkdf2-sha256$"
TEST_ITERATIONS = 1000  # the count is read from the verifier; a small one keeps setup quick
PROMPT_SECONDS = 30

# Client areas in pixels; the frame and title bar around them add a few pixels.
DIALOG_CLIENT = (259, 120)

case = Cases()
register = case.register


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


def prompt():
    return window_of(SAVER_CAPTION, PROMPT_CLIENT)


def notice():
    return window_of(SAVER_CAPTION, NOTICE_CLIENT)


def dialog():
    return window_of(DIALOG_CAPTION, DIALOG_CLIENT)


def type_text(text):
    xdotool("type", "--delay", 20, "--", text)


# --- the saver -------------------------------------------------------------


def start_protected_saver(folder):
    """Starts a protected saver with one fish and waits until it swims;
    returns the running copy and the fish's rows."""
    width, height = runner.display_size()
    runner.park_pointer(width, height)
    copy = folder.start()
    rows = runner.fixed_row_windows(0, height)
    runner.watch_fixed_rows(copy, rows)
    return copy, rows


def open_prompt(copy):
    xdotool("key", "space")
    return wait_for_focused(copy, "the password prompt after a key press", prompt)


def check_swims_on(copy, rows, after):
    """Fails unless the saver runs on after the given event: no window left
    over the saver and the fish moving again."""
    wait_gone(copy, f"a password window, {after},", lambda: prompt() or notice())
    previous = [None]

    def moved():
        if not copy.running():
            raise runner.Failure(f"the saver ended {after} (exit code "
                                 f"{copy.process.returncode})\n" + copy.log_tail())
        frame = screen.grab()
        if runner.outside(frame.non_blue_rows(), rows):
            return None  # a window is still being taken off the screen
        changed = previous[0] is not None and frame.pixels != previous[0].pixels
        previous[0] = frame
        return changed

    if not wait_for(moved, runner.LAYOUT_TIMEOUT, interval=0.1):
        raise runner.Failure(f"the fish did not swim on {after}", previous[0] or screen.grab())


def check_exits(copy, after):
    if not copy.wait_exit(runner.EXIT_TIMEOUT):
        raise runner.Failure(f"the saver still runs {runner.EXIT_TIMEOUT} s {after}",
                             screen.grab())


@case
def right_password_in_another_case_ends_a_protected_saver(program):
    with SaverFolder(program, protected_settings("Tide Pool4")) as folder:
        copy, _ = start_protected_saver(folder)
        open_prompt(copy)
        type_text("tIDE pOOL4")
        xdotool("key", "Return")
        check_exits(copy, "after the right password in another letter case")


@case
def wrong_password_shows_the_notice_then_the_saver_runs_on(program):
    with SaverFolder(program, protected_settings("Tide Pool4")) as folder:
        copy, rows = start_protected_saver(folder)
        open_prompt(copy)
        # The right text with a trailing space: nothing is trimmed.
        type_text("Tide Pool4 ")
        xdotool("key", "Return")
        wait_for_focused(copy, "the wrong-password notice", notice)
        if prompt() is not None:
            raise runner.Failure("the prompt is still shown beside the notice", screen.grab())
        xdotool("key", "Return")
        check_swims_on(copy, rows, "after Enter on the wrong-password notice")
        # The next disturbance opens a fresh prompt with an empty box.
        open_prompt(copy)
        type_text("Tide Pool4")
        xdotool("key", "Return")
        check_exits(copy, "after the right password on the second prompt")


def check_one_prompt_in_front(copy, after):
    """Fails unless exactly one prompt is up and it holds the keyboard."""
    time.sleep(0.5)  # what the keys set off has had its time
    wait_for_focused(copy, f"the prompt {after}", prompt)
    shown = windows_named(SAVER_CAPTION)
    if len(shown) != 1:
        raise runner.Failure(f"{len(shown)} password windows {after}", dialog_windows.grab())


def check_key_twice_keeps_one_prompt(program, key, name):
    """A key pressed on the saver and again on its prompt leaves one prompt
    in front, and the password typed next ends the saver."""
    with SaverFolder(program, protected_settings("Tide Pool4")) as folder:
        copy, _ = start_protected_saver(folder)
        xdotool("key", key)
        check_one_prompt_in_front(copy, f"after {name} on the saver")
        xdotool("key", key)
        check_one_prompt_in_front(copy, f"after {name} on the prompt")
        # The first key goes into the box: no second prompt takes it.
        type_text("Tide Pool4")
        xdotool("key", "Return")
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
        copy, rows = start_protected_saver(folder)
        open_prompt(copy)
        type_text("Tide")
        xdotool("key", "Escape")
        check_swims_on(copy, rows, "after Esc on the prompt")


@case
def untouched_prompt_closes_after_30_seconds(program):
    with SaverFolder(program, protected_settings("Tide Pool4")) as folder:
        copy, rows = start_protected_saver(folder)
        disturbed = time.monotonic()
        open_prompt(copy)
        shown = time.monotonic()
        wait_gone(copy, "the untouched prompt", prompt, PROMPT_SECONDS + WINDOW_TIMEOUT)
        waited = time.monotonic() - disturbed
        if waited < PROMPT_SECONDS - 1:
            raise runner.Failure(f"the untouched prompt closed after {waited:.1f} s "
                                 f"(shown {shown - disturbed:.1f} s after the key press)")
        check_swims_on(copy, rows, f"after the prompt timed out ({waited:.1f} s)")


# --- the change-password dialog --------------------------------------------


def run_dialog(folder, description, *keys):
    """Starts "/A", types the keys into the dialog (texts are typed, tuples
    are key names) and waits until the program has ended."""
    copy = folder.start("/a")
    wait_for_focused(copy, f"the change-password dialog ({description})", dialog)
    for key in keys:
        if isinstance(key, tuple):
            xdotool("key", *key)
        else:
            type_text(key)
    check_exits(copy, f"after {description}")


def check_new_verifier(folder, password, before, description):
    stored = stored_password(folder)
    if not stored or not stored.startswith(MARKER):
        raise runner.Failure(f"{description}: Password={stored!r} is no verifier")
    text = (folder.path / INI_NAME).read_text(encoding="ascii").upper()
    if password.upper() in text:
        raise runner.Failure(f"{description}: the settings file holds the password itself")
    if stored == before:
        raise runner.Failure(f"{description}: the verifier did not change")
    if not verifier_matches(stored, password):
        raise runner.Failure(f"{description}: {stored} is no verifier of {password!r}")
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
            raise runner.Failure("the old password still matches after the change")
        run_dialog(folder, "both new boxes left empty", "kelp9 bed", ENTER)
        if stored_password(folder) != "":
            raise runner.Failure(f"after a removal Password={stored_password(folder)!r}, "
                                 "expected an empty value")


@case
def wrong_old_password_keeps_the_dialog_and_the_file(program):
    with SaverFolder(program, protected_settings("Sea Glass")) as folder:
        settings = (folder.path / INI_NAME).read_bytes()
        copy = folder.start("/a")
        window = wait_for_focused(copy, "the change-password dialog", dialog)
        type_text("Sea Glas")
        xdotool("key", "Tab")
        type_text("Kelp")
        xdotool("key", "Tab")
        type_text("Kelp")
        xdotool("key", "Return")

        def message_box():
            return next((w for w in windows_named(DIALOG_CAPTION) if w != window), None)

        wait_for_focused(copy, "the wrong-old-password message box", message_box)
        xdotool("key", "Return")
        wait_gone(copy, "the message box, after Enter,", message_box)
        if not copy.running() or dialog() != window:
            raise runner.Failure("the dialog did not stay open after the message box",
                                 screen.grab())
        if (folder.path / INI_NAME).read_bytes() != settings:
            raise runner.Failure("a wrong old password changed the settings file")
        wait_for_focused(copy, "the dialog, after the message box", dialog)
        xdotool("key", "Escape")
        check_exits(copy, "after Esc on the dialog")
        if (folder.path / INI_NAME).read_bytes() != settings:
            raise runner.Failure("Cancel after a wrong old password changed the settings file")
