"""End-to-end cases of damaged settings files: one row per kind of damage,
each run against the real program twice, as the saver and with "/c". The
saver must come up with the fish the file asks for, end on a click (or show
the prompt when protected), never hang, and leave the file byte for byte as
it was; "/c" then Enter must keep every line that has nothing to do with the
flag the dialog writes.
"""

import base64
import getpass
import hashlib
import os
import pathlib
import random
import re
import shutil
from dataclasses import dataclass
from typing import Optional, Union

from harness.cases import Cases, Failure
from harness.inputs import press, type_text, xdotool
from harness.launcher import SaverFolder
from harness.saver import start_saver, wait_for_empty_screen
from harness.waits import WINDOW_TIMEOUT, check_exits, check_running
from harness.windows import (SETTINGS_CAPTION, message_box, notice, prompt, settings_dialog,
                             wait_for_focused, wait_gone)
from xwine.program import ROOT

FOLDER = "a folder"  # where a row's settings file would be, a folder of that name

@dataclass(frozen=True)
class Protected:
    """A protected saver's prompt: what is typed there, and whether that ends
    the saver (otherwise the wrong-password notice must come up)."""
    typed: str
    ends: bool


@dataclass(frozen=True)
class Row:
    name: str
    settings: Union[bytes, str]  # the file's bytes, or FOLDER
    num_fish: int = 0  # the NumFish the saver must show
    protected: Optional[Protected] = None
    # False for a file the rewrite would cut: "/c" then Enter must say the
    # change was not saved, and Esc closes the dialog.
    saved: bool = True
    # The file cannot be read: the change goes to the user's own file instead.
    saved_for_the_user: bool = False


# --- the files -------------------------------------------------------------

PASSWORD = "Tide Pool4"


def lines(*texts):
    return "".join(text + "\r\n" for text in texts).encode("latin-1")


def utf16(text, bom):
    return ("\ufeff" if bom else "").encode("utf-16-le") + text.encode("utf-16-le")


def verifier(count, salt=None):
    """A stored verifier of PASSWORD with the given count text in place of
    its own (the key is derived with 1 iteration, so only a count of 1 makes
    it match)."""
    salt_bytes = b"damaged-settings"
    key = hashlib.pbkdf2_hmac("sha256", PASSWORD.upper().encode(), salt_bytes, 1)
    salt = salt or base64.b64encode(salt_bytes).decode()
    return f"$pbkdf2-sha256${count}${salt}${base64.b64encode(key).decode()}"


def protected_with(password):
    return lines("[Quillmere]", "NumFish=1", "FishSpeed=1", "PWProtected=True",
                 f"Password={password}", "[Other]", "Keep=this line")


UNRELATED = ("[Other]", "Keep=this line", "; a comment", "Name=two = signs")


def ten_megabytes():
    head = lines("[Quillmere]", "NumFish=1", "[Filler]")
    filler = b"".join(b"Line%07d=%s\r\n" % (n, b"x" * 88) for n in range(100_000))
    return head + filler[:10 * 1024 * 1024 - len(head)]


ROWS = [
    Row("empty file", b""),
    Row("binary garbage", random.Random(11).randbytes(4096), saved=False),
    Row("ten megabytes", ten_megabytes(), num_fish=1),
    Row("utf16 with bom", utf16("[Quillmere]\r\nNumFish=2\r\n[Other]\r\nKeep=this line\r\n", True),
        num_fish=2),
    Row("utf16 without bom",
        utf16("[Quillmere]\r\nNumFish=2\r\n[Other]\r\nKeep=this line\r\n", False), saved=False),
    Row("utf8 with bom and a stray byte", b"\xef\xbb\xbf" + lines("[Quillmere]", "NumFish=1",
                                                                  "[Other]", "Name=caf\xe9"),
        num_fish=1, saved=False),
    Row("duplicate sections and keys",
        lines("[Quillmere]", "NumFish=1", "NumFish=2", *UNRELATED, "[quillmere]", "NumFish=2",
              "FishSpeed=3"), num_fish=1),
    Row("line of 100000 characters",
        lines("[Quillmere]", "Note=" + "z" * 100_000, "NumFish=2", *UNRELATED), num_fish=2),
    Row("nul bytes", lines("[Quillmere]", "NumFish=1\0junk", "Note=ab\0cd", *UNRELATED),
        num_fish=1, saved=False),
    Row("cr only line ends", "\r".join(["[Quillmere]", "NumFish=2", *UNRELATED, ""]).encode(),
        num_fish=2),
    Row("values in quotes", lines("[Quillmere]", 'NumFish="2"', "FishSpeed='3'",
                                  'PWProtected="True"', *UNRELATED),
        num_fish=2, protected=Protected("", ends=True)),
    Row("negative numbers", lines("[Quillmere]", "NumFish=-3", "FishSpeed=-7", *UNRELATED)),
    Row("huge numbers", lines("[Quillmere]", "NumFish=99999999999999999999", "FishSpeed=40000",
                              *UNRELATED)),
    Row("fractional numbers", lines("[Quillmere]", "NumFish=1.5", "FishSpeed=0.25", *UNRELATED)),
    # Unreadable as a file: the change goes to the user's own file.
    Row("folder named like the file", FOLDER, saved_for_the_user=True),
    # Only the first 127 characters are read, in any letter case.
    Row("password of 10000 characters", protected_with("P" * 10_000), num_fish=1,
        protected=Protected("p" * 127, ends=True)),
    Row("verifier count 0", protected_with(verifier("0")), num_fish=1,
        protected=Protected(PASSWORD, ends=False)),
    Row("verifier count 1", protected_with(verifier("1")), num_fish=1,
        protected=Protected(PASSWORD, ends=True)),
    Row("verifier count 10000001", protected_with(verifier("10000001")), num_fish=1,
        protected=Protected(PASSWORD, ends=False)),
    Row("verifier count 2^31", protected_with(verifier(str(2**31))), num_fish=1,
        protected=Protected(PASSWORD, ends=False)),
    Row("verifier count 2^64", protected_with(verifier(str(2**64))), num_fish=1,
        protected=Protected(PASSWORD, ends=False)),
    Row("verifier with broken base64",
        protected_with(verifier("1", salt="ZGFt*WdlZC1zZXR0aW5ncw==")), num_fish=1,
        protected=Protected(PASSWORD, ends=False)),
]


# --- what the file holds -----------------------------------------------------


def settings_bytes(folder):
    """The file's bytes; FOLDER when a folder stands there; None when gone."""
    path = folder.settings_file
    if path.is_dir():
        return FOLDER if not any(path.iterdir()) else b"a folder that is no longer empty"
    return path.read_bytes() if path.exists() else None


BLANKS = " \t"


def text_lines(data):
    """The lines of a settings file as the format reads them: blank lines
    and the blanks around a line, a key and a value do not count."""
    if data.startswith((b"\xff\xfe", b"\xfe\xff")):
        text = data[2:].decode("utf-16-le" if data[0] == 0xFF else "utf-16-be")
    elif data.startswith(b"\xef\xbb\xbf"):
        text = data[3:].decode("utf-8", errors="surrogateescape")
    else:
        text = data.decode("latin-1")
    result = []
    for line in re.split(r"\r\n|\r|\n", text):
        line = line.strip(BLANKS)
        if "=" in line and not line.startswith("["):
            key, value = line.split("=", 1)
            line = key.strip(BLANKS) + "=" + value.strip(BLANKS)
        if line:
            result.append(line)
    return result


def is_flag(line):
    return re.match(r"pwprotected\s*=", line, re.IGNORECASE) is not None


def shown(contents):
    return "no file" if contents is None else repr(contents[:60])


def check_unrelated_lines_kept(before, after, flag):
    if after == before:
        return
    if not isinstance(before, bytes) or not isinstance(after, bytes):
        raise Failure(f'"/c" then Enter left {shown(after)} where {shown(before)} was')
    kept = [line for line in text_lines(before) if not is_flag(line)]
    now = text_lines(after)
    rest = iter(line for line in now if not is_flag(line))
    lost = [line for line in kept if line not in rest]  # kept must stay in order
    if lost:
        raise Failure(f'"/c" then Enter lost or changed {len(lost)} lines, the first '
                             f"{lost[0][:80]!r}; the file now starts {after[:120]!r}")
    if f"PWProtected={flag}" not in now:
        raise Failure(f'"/c" then Enter did not write PWProtected={flag}')


# --- the two runs ------------------------------------------------------------


def place_settings(folder, row):
    path = folder.settings_file
    if row.settings is FOLDER:
        path.unlink()
        path.mkdir()
    else:
        path.write_bytes(row.settings)


def run_saver(folder, row):
    copy, _ = start_saver(folder, row.num_fish)
    xdotool("click", "1")
    if row.protected is None:
        check_exits(copy, "after a click")
        return
    wait_for_focused(copy, "the password prompt after a click", prompt)
    type_text(row.protected.typed)
    press("Return")
    if row.protected.ends:
        # A derivation with a huge count would take hours: the prompt must not.
        check_exits(copy, "after the right password", WINDOW_TIMEOUT)
        return
    wait_for_focused(copy, "the wrong-password notice", notice)
    press("Return")
    wait_gone(copy, "the wrong-password notice after Enter", notice)
    check_running(copy, "after a wrong password")
    copy.kill()


def run_settings_dialog(folder, row):
    copy = folder.start("/c")
    dialog = wait_for_focused(copy, "the settings dialog", settings_dialog)
    press("Return")
    if not row.saved:
        wait_for_focused(copy, "the message that the change was not saved",
                         lambda: message_box(SETTINGS_CAPTION, dialog))
        press("Return")
        wait_for_focused(copy, "the settings dialog after the message",
                         settings_dialog)
        press("Escape")
    check_exits(copy, "after Enter", name='"/c"')


def users_settings_folder():
    """The user's own settings folder in the prefix: once there, every later
    saver would read it instead of the file beside the program."""
    return (pathlib.Path(os.environ.get("WINEPREFIX", ROOT / "build" / "wine")) / "drive_c" /
            "users" / getpass.getuser() / "AppData" / "Roaming" / "Quillmere")


case = Cases()


@case.table(ROWS, label=lambda row: row.name)
def damaged_settings(program, row):
    users = users_settings_folder()
    shutil.rmtree(users, ignore_errors=True)
    try:
        with SaverFolder(program, "") as folder:
            place_settings(folder, row)
            before = settings_bytes(folder)
            run_saver(folder, row)
            if settings_bytes(folder) != before:
                raise Failure("the saver changed the settings file")
            wait_for_empty_screen()
            run_settings_dialog(folder, row)
            flag = "True" if row.protected else "False"
            check_unrelated_lines_kept(before, settings_bytes(folder), flag)
            if (users / folder.settings_file.name).exists() != row.saved_for_the_user:
                raise Failure("the user's settings file is "
                              f"{'missing' if row.saved_for_the_user else 'there'} after the save")
    finally:
        shutil.rmtree(users, ignore_errors=True)
