"""End-to-end cases of settings saved where the user may not write, as a
standard user finds a saver in the system folder or Program Files: the
program runs as an unprivileged user (tools/unprivileged-user.sh), in a
folder of root's that it may read but not write. Wine run as root writes
anywhere, so only such a user shows what Windows does.
"""

import pathlib
import shutil
import subprocess

from harness import screen
from harness.cases import Cases, Failure
from harness.inputs import press, type_text, xdotool
from harness.launcher import SaverFolder
from harness.saver import start_saver
from harness.settings import INI_NAME, verifier_matches
from harness.waits import check_exits
from harness.windows import (SETTINGS_CAPTION, change_password_dialog, focused_window,
                             message_box, settings_dialog, wait_for_focused, wait_gone,
                             windows_named)
from xwine.program import ROOT

UNPRIVILEGED = ROOT / "tools" / "unprivileged-user.sh"
USER_FOLDER = "Quillmere"  # in the user's %APPDATA%

# Written as kernel32 writes a file back, so a rewrite changes only the line it sets.
STORED = ("; settings of the fish\r\n[Quillmere]\r\nNumFish=0\r\nFishSpeed=4\r\n"
          "PWProtected=False\r\n; the rest stays\r\n[Other]\r\nKeep=this line\r\n")

case = Cases()


def user_app_data():
    return pathlib.Path(subprocess.run([str(UNPRIVILEGED), "appdata"], check=True,
                                       capture_output=True, text=True).stdout.strip())


class UserFolder(SaverFolder):
    """A folder of root's with the program and its settings file, which the
    unprivileged user may read but not write; the user's own settings folder
    is removed before and after."""

    launcher = (str(UNPRIVILEGED), "run", "wine")

    def __enter__(self):
        super().__enter__()
        self.path.chmod(0o755)
        self.app_data = user_app_data()
        self.user_file = self.app_data / USER_FOLDER / INI_NAME
        shutil.rmtree(self.app_data / USER_FOLDER, ignore_errors=True)
        return self

    def __exit__(self, *details):
        super().__exit__(*details)
        subprocess.run([str(UNPRIVILEGED), "stop"], check=False)
        self.app_data.chmod(0o755)
        shutil.rmtree(self.app_data / USER_FOLDER, ignore_errors=True)

    def beside(self):
        return (self.path / INI_NAME).read_bytes()

    def users(self):
        return self.user_file.read_bytes() if self.user_file.exists() else None


def check_beside_unchanged(folder):
    if folder.beside() != STORED.encode():
        raise Failure(f"the file beside the program changed: {folder.beside()!r}")


def set_num_fish_to_2_and_exit(copy):
    # The focus order: EXIT, Cancel, the speed bar, the box, the number bar.
    press("Tab", "Tab", "Tab", "Tab", "Right", "Right", "alt+e")


@case
def read_only_program_folder_saves_settings_in_the_users_file(program):
    with UserFolder(program, STORED) as folder:
        copy = folder.start("/c")
        wait_for_focused(copy, "the settings dialog", settings_dialog)
        set_num_fish_to_2_and_exit(copy)
        check_exits(copy, "after Alt+E in the settings dialog", name="the program")
        check_beside_unchanged(folder)
        wanted = STORED.replace("NumFish=0", "NumFish=2").encode()
        if folder.users() != wanted:
            raise Failure(f"the user's settings file holds {folder.users()!r}, not {wanted!r}")
        # The saver reads the user's file from now on: three fish.
        saver, _ = start_saver(folder, 2)
        xdotool("click", "1")
        check_exits(saver, "after a click")


@case
def read_only_program_folder_stores_the_password_in_the_users_file(program):
    with UserFolder(program, STORED) as folder:
        copy = folder.start("/a")
        wait_for_focused(copy, "the change-password dialog", change_password_dialog)
        type_text("Sea Glass")
        press("Tab")
        type_text("Sea Glass")
        press("Return")
        check_exits(copy, "after Enter in the change-password dialog", name="the program")
        check_beside_unchanged(folder)
        users = (folder.users() or b"").decode("ascii")
        lines = users.split("\r\n")
        stored = next((line[len("Password="):] for line in lines
                       if line.startswith("Password=")), None)
        if stored is None or not verifier_matches(stored, "Sea Glass"):
            raise Failure(f"the user's settings file holds no verifier of the password: {users!r}")
        rest = "".join(line + "\r\n" for line in lines if line and not line.startswith("Password="))
        if rest != STORED:
            raise Failure(f"the user's settings file lost lines of the old one: {users!r}")


def message_text(folder):
    reader = folder.path / "message_text.exe"
    result = subprocess.run([str(UNPRIVILEGED), "run", "wine", str(reader), SETTINGS_CAPTION],
                            capture_output=True, text=True, check=False)
    return result.stdout.replace("\r", "")


@case
def no_writable_folder_says_so_and_changes_no_file(program):
    with UserFolder(program, STORED) as folder:
        shutil.copy2(pathlib.Path(program).parent / "message_text.exe", folder.path)
        folder.app_data.chmod(0o555)
        copy = folder.start("/c")
        dialog = wait_for_focused(copy, "the settings dialog", settings_dialog)
        set_num_fish_to_2_and_exit(copy)
        box = wait_for_focused(copy, "the message that nothing was saved",
                               lambda: message_box(SETTINGS_CAPTION, dialog))
        text = message_text(folder)
        for part in ("The change was not saved.", f"{folder.path.name}\\{INI_NAME}",
                     f"AppData\\Roaming\\{USER_FOLDER}\\{INI_NAME}"):
            if part not in text:
                raise Failure(f"the message lacks {part!r}: {text!r}", screen.grab_for_report())
        press("Return")
        wait_gone(copy, "the message after Enter", lambda: box if box in windows_named(
            SETTINGS_CAPTION) else None)
        if focused_window() != dialog and wait_for_focused(copy, "the settings dialog again",
                                                           settings_dialog) != dialog:
            raise Failure("the settings dialog did not stay open")
        press("Escape")
        check_exits(copy, "after Esc in the settings dialog", name="the program")
        check_beside_unchanged(folder)
        if folder.users() is not None or (folder.app_data / USER_FOLDER).exists():
            raise Failure(f"a file of the user's was made: {folder.users()!r}")
