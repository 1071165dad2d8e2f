"""End-to-end cases of the settings dialog ("/C") and the About dialog it
opens, operated through the keyboard and the mouse and judged by the windows
on the screen and the settings file the dialog leaves behind.
"""

import time

from harness import screen
from harness.cases import Cases, Failure
from harness.inputs import press
from harness.launcher import SaverFolder
from harness.settings import entries, file_bytes, settings_text
from harness.waits import check_exits
from harness.windows import (ABOUT_CLIENT, CHANGE_PASSWORD_CANCEL, CHANGE_PASSWORD_CLIENT,
                             SETTINGS_CLIENT, about_dialog, change_password_dialog, click,
                             geometry, settings_dialog, wait_for_focused, wait_gone, x_query)

STAYS_OPEN = 0.5  # seconds a dialog must outlast a key that must not close it

# Where a person clicks, in client pixels at 96 dpi: the buttons' middles, the
# check box's and the options' texts, the scroll bars' arrows.
EXIT, CANCEL, ABOUT, SET_PASSWORD = (198, 275), (198, 307), (92, 332), (272, 224)
PASSWORD_BOX = (90, 224)
FEWER_FISH, MORE_FISH = (90, 173), (177, 173)
FASTER, SLOWER = (212, 172), (303, 172)
MONITORS_OPTIONS = {"Each": (290, 288), "Span": (290, 308), "Primary": (290, 328)}
ABOUT_OK = (154, 227)

STORED = settings_text(2, 4)

case = Cases()


def check_centred(window, description):
    screen_width, screen_height = map(int, x_query("getdisplaygeometry").split())
    x, y, width, height = geometry(window)
    # The centre in twips is rounded once, so either neighbour of a half pixel will do.
    if abs(x - (screen_width - width) / 2) > 1 or abs(y - (screen_height - height) / 2) > 1:
        raise Failure(f"{description} at {x},{y} ({width} x {height}) is not centred on "
                      f"the {screen_width} x {screen_height} screen",
                      screen.grab_for_report())


def click_settings(*points):
    for point in points:
        click(settings_dialog(), SETTINGS_CLIENT, point)


def check_exit_writes(copy, folder, what, wanted):
    """Fails unless the program ends after what was done and a click on
    EXIT, leaving these entries in the settings file."""
    check_exits(copy, f"after {what} and a click on EXIT", name="the program")
    found = dict(entries(folder))
    if found != wanted:
        raise Failure(f"after {what} and EXIT the settings file holds {found}, not {wanted}")


def open_settings(folder):
    copy = folder.start("/c")
    wait_for_focused(copy, "the settings dialog", settings_dialog)
    return copy


# --- cases ---------------------------------------------------------------


@case
def settings_enter_on_a_fresh_folder_writes_only_the_protection_flag(program):
    with SaverFolder(program, "") as folder:
        folder.settings_file.unlink()
        copy = open_settings(folder)
        check_centred(settings_dialog(), "the settings dialog")
        press("Return")
        check_exits(copy, "after Enter in the settings dialog", name="the program")
        found = entries(folder)
        if found != [("PWProtected", "False")]:
            raise Failure(f"a fresh folder's settings file holds {found} after Enter")


@case
def settings_arrow_keys_on_the_scroll_bars_change_what_exit_writes(program):
    with SaverFolder(program, STORED) as folder:
        copy = open_settings(folder)
        # The focus order: EXIT, Cancel, the speed bar, the box, (Set Password... while
        # disabled is skipped), the number bar.
        press("Tab", "Tab", "Right", "Right", "Right", "Left", "Tab", "Tab", "Left", "alt+e")
        check_exits(copy, "after Alt+E in the settings dialog", name="the program")
        found = dict(entries(folder))
        wanted = {"NumFish": "1", "FishSpeed": "6", "PWProtected": "False"}
        if found != wanted:
            raise Failure(f"the settings file holds {found}, not {wanted}")


@case.table((("alt+w", "Span"), ("alt+p", "Primary")))
def settings_alt_w_or_alt_p_then_enter_store_the_use_of_the_monitors(program, keys, mode):
    with SaverFolder(program, STORED) as folder:
        copy = open_settings(folder)
        # Enter on the chosen option presses the default button, "&EXIT".
        press(keys, "Return")
        check_exits(copy, f"after {keys} and Enter in the settings dialog", name="the program")
        found = dict(entries(folder))
        wanted = {"NumFish": "2", "FishSpeed": "4", "PWProtected": "False", "Monitors": mode}
        if found != wanted:
            raise Failure(f"after {keys} the settings file holds {found}, not {wanted}")


@case
def settings_box_enables_set_password_and_esc_writes_nothing(program):
    with SaverFolder(program, STORED) as folder:
        before = file_bytes(folder)
        copy = open_settings(folder)
        press("Tab", "Tab", "Tab", "space", "Tab", "space")
        wait_for_focused(copy, "the change-password dialog from Set Password...",
                         change_password_dialog)
        press("Escape")
        wait_gone(copy, "the change-password dialog after Esc", change_password_dialog)
        wait_for_focused(copy, "the settings dialog after the change-password dialog",
                         settings_dialog)
        press("Escape")
        check_exits(copy, "after Esc in the settings dialog", name="the program")
        if file_bytes(folder) != before:
            raise Failure(f"Esc changed the settings file: {file_bytes(folder)!r}")


@case
def settings_about_ignores_esc_and_closes_on_enter(program):
    with SaverFolder(program, STORED) as folder:
        before = file_bytes(folder)
        copy = open_settings(folder)
        for attempt in ("first", "second"):
            press("alt+a")
            about = wait_for_focused(copy, f"the About dialog, {attempt} time", about_dialog)
            check_centred(about, "the About dialog")
            press("Escape")
            time.sleep(STAYS_OPEN)
            if about_dialog() is None:
                raise Failure("Esc closed the About dialog", screen.grab_for_report())
            press("Return")
            wait_gone(copy, "the About dialog after Enter", about_dialog)
            wait_for_focused(copy, "the settings dialog after the About dialog", settings_dialog)
        press("Escape")
        check_exits(copy, "after Esc in the settings dialog", name="the program")
        if file_bytes(folder) != before:
            raise Failure(f"the settings file changed: {file_bytes(folder)!r}")


@case
def settings_clicks_on_the_scroll_arrows_and_the_box_then_exit_store_them(program):
    with SaverFolder(program, STORED) as folder:
        copy = open_settings(folder)
        click_settings(MORE_FISH, MORE_FISH, FEWER_FISH, MORE_FISH, FASTER, PASSWORD_BOX, EXIT)
        check_exit_writes(copy, folder, "the clicks",
                          {"NumFish": "4", "FishSpeed": "3", "PWProtected": "True"})
        copy = open_settings(folder)
        click_settings(SLOWER, PASSWORD_BOX, EXIT)
        check_exit_writes(copy, folder, "the second clicks",
                          {"NumFish": "4", "FishSpeed": "4", "PWProtected": "False"})


# Each option clicked over the one stored before it.
MODES = list(MONITORS_OPTIONS)


@case.table([(mode, MODES[(index + 1) % len(MODES)]) for index, mode in enumerate(MODES)],
            label=lambda row: row[0])
def settings_a_click_on_each_monitors_option_then_exit_stores_it(program, mode, stored):
    with SaverFolder(program, settings_text(2, 4, Monitors=stored)) as folder:
        copy = open_settings(folder)
        click_settings(MONITORS_OPTIONS[mode], EXIT)
        check_exit_writes(copy, folder, f"a click on the option {mode}",
                          {"NumFish": "2", "FishSpeed": "4", "PWProtected": "False",
                           "Monitors": mode})


@case
def settings_about_set_password_and_cancel_work_by_mouse_and_write_nothing(program):
    with SaverFolder(program, STORED) as folder:
        before = file_bytes(folder)
        copy = open_settings(folder)
        click_settings(ABOUT)
        about = wait_for_focused(copy, "the About dialog after a click on About", about_dialog)
        click(about, ABOUT_CLIENT, ABOUT_OK)
        wait_gone(copy, "the About dialog after a click on its OK", about_dialog)
        wait_for_focused(copy, "the settings dialog after the About dialog", settings_dialog)
        # Set Password... stays disabled until the box is ticked.
        click_settings(SET_PASSWORD)
        time.sleep(STAYS_OPEN)
        if change_password_dialog() is not None:
            raise Failure("a click on the disabled Set Password... opened the dialog",
                          screen.grab_for_report())
        click_settings(PASSWORD_BOX, SET_PASSWORD)
        dialog = wait_for_focused(copy, "the change-password dialog after a click on "
                                  "Set Password...", change_password_dialog)
        click(dialog, CHANGE_PASSWORD_CLIENT, CHANGE_PASSWORD_CANCEL)
        wait_gone(copy, "the change-password dialog after a click on its Cancel",
                  change_password_dialog)
        wait_for_focused(copy, "the settings dialog after the change-password dialog",
                         settings_dialog)
        click_settings(CANCEL)
        check_exits(copy, "after a click on Cancel", name="the program")
        if file_bytes(folder) != before:
            raise Failure(f"Cancel changed the settings file: {file_bytes(folder)!r}")
