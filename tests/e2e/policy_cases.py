"""End-to-end cases of an administrator's policy: a value under
HKCU\\Software\\Policies\\Quillmere, written with Wine's reg, beats the
settings file, in the saver and in "/a"."""

import contextlib
import pathlib
import shutil
import subprocess

from harness import screen
from harness.cases import Cases, Failure
from harness.inputs import press
from harness.launcher import SaverFolder
from harness.saver import start_saver
from harness.settings import protected_settings, settings_text
from harness.waits import check_exits
from harness.windows import CHANGE_PASSWORD_CAPTION, message_box, wait_for_focused
from xwine.program import WINE_RUN

POLICY_KEY = r"HKCU\Software\Policies\Quillmere"

case = Cases()


def reg(*arguments, check=True):
    subprocess.run([str(WINE_RUN), "reg", *arguments], check=check, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


@contextlib.contextmanager
def policy_number(name, number):
    """The DWORD value in the policy key while the block runs; the key goes after."""
    reg("add", POLICY_KEY, "/v", name, "/t", "REG_DWORD", "/d", str(number), "/f")
    try:
        yield
    finally:
        reg("delete", POLICY_KEY, "/f", check=False)


@case
def a_policys_number_of_fish_beats_the_settings_file(program):
    # One fish by the file, three by the policy: their three fixed rows show it.
    with policy_number("NumFish", 2), SaverFolder(program, settings_text(0)) as folder:
        start_saver(folder, 2)


@case
def change_password_says_a_policy_keeps_the_password_off_and_changes_nothing(program):
    with policy_number("PWProtected", 0), \
            SaverFolder(program, protected_settings("Sea Glass")) as folder:
        shutil.copy2(pathlib.Path(program).parent / "message_text.exe", folder.path)
        settings = folder.settings_file.read_bytes()
        copy = folder.start("/a")
        # The dialog never shows: the only window of its caption is the message.
        wait_for_focused(copy, "the message that the password is off",
                         lambda: message_box(CHANGE_PASSWORD_CAPTION, None))
        text = subprocess.run([str(WINE_RUN), str(folder.path / "message_text.exe"),
                               CHANGE_PASSWORD_CAPTION], capture_output=True, text=True,
                              check=False).stdout.replace("\r", "")
        if "Your organisation has turned the screen saver's password off." not in text:
            raise Failure(f"the message says {text!r}", screen.grab_for_report())
        press("Return")
        check_exits(copy, "after the message", name="the program")
        if folder.settings_file.read_bytes() != settings:
            raise Failure("/a changed the settings file while the policy keeps the password off")
