"""End-to-end cases of an administrator's policy: a value under
HKCU\\Software\\Policies\\Quillmere, written with Wine's reg, beats the
settings file."""

import contextlib
import subprocess

from harness.cases import Cases
from harness.launcher import WINE_RUN, SaverFolder
from harness.saver import start_saver
from harness.settings import settings_text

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
