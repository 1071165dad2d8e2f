"""The installer under Wine, as a user and an administrator meet it: in a fresh
64-bit prefix and a fresh 32-bit one, a silent install, the installed saver
run from the system folder, an install over an older version, a silent
uninstall, and in the 64-bit one an install by hand, an uninstall of the
user's chosen saver, an uninstall that closes a running saver, one while the
saver is in use and the signed installer; then the MSI there: refused over
the setup's install and refusing it, a silent install that writes nothing of
any user's, an upgrade by a newer MSI built here and a silent uninstall. The
files and the registry are checked after each. Needs an X display
(tools/with-wine-display.sh).

Usage: install_test.py SETUP.EXE PACKAGE.MSI SAVER64 SAVER32 VERSION
                       [SIGNED_SETUP.EXE SIGNED.MSI CERT.PEM]
"""

import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))
from harness import screen  # noqa: E402
from harness.inputs import press, xdotool  # noqa: E402
from harness.saver import covered  # noqa: E402
from harness.waits import wait_for  # noqa: E402
from harness.windows import settings_dialog, wait_for_focused  # noqa: E402
from version_strings import version_strings  # noqa: E402
from xwine.program import RunningCopy  # noqa: E402
from xwine.saver_settings import INI_NAME, settings_text  # noqa: E402
from xwine.wine import wine_environment  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
WINE_RUN = ROOT / "tools" / "wine-run.sh"
WINE64 = "/usr/lib/wine/wine64"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillmere"
DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
DEFAULT_DESKTOP_KEY = r"HKU\.Default\Control Panel\Desktop"  # another loaded profile
SAVER_PATH = r"C:\windows\system32\Quillmere.scr"
OTHER_SAVER = r"C:\windows\system32\other.scr"  # the user's saver before the install
MAKE_SAVER_LINK = "Make Quillmere my screen saver.lnk"
# The Group Policy templates, beside the uninstaller.
POLICY_FILES = ("policy/Quillmere.admx", "policy/en-US/Quillmere.adml")
AQUARIUM_LINK = "Quillmere Aquarium.lnk"
SETTINGS = settings_text(2, 3).encode("ascii")
TIMEOUT = 30


class Failure(Exception):
    pass


class Prefix:
    """A fresh Wine prefix of one architecture, and the machine it stands for."""

    def __init__(self, folder, arch):
        self.path = folder / arch
        self.arch = arch
        self.env = wine_environment(WINEPREFIX=str(self.path), WINEARCH=arch)
        self.drive = self.path / "drive_c"
        self.system = self.drive / "windows" / "system32"
        self.program_folder = self.drive / "Program Files" / "Quillmere"
        self.aquarium_link = (self.drive / "ProgramData" / "Microsoft" / "Windows" /
                              "Start Menu" / "Programs" / AQUARIUM_LINK)
        # The registry as a 64-bit program sees it, not WOW64's view.
        self.view = ["/reg:64"] if arch == "win64" else []
        # Windows starts a saver from a program of its own architecture. Debian's
        # wine starts every program through the 32-bit loader first, for which
        # WOW64 turns system32 into syswow64, so a 64-bit one is started directly.
        self.loader = [WINE64] if arch == "win64" else [str(WINE_RUN)]
        subprocess.run([str(WINE_RUN), "wineboot", "--init"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env, check=False)
        # One wineserver for all the steps, not one started for each command.
        subprocess.run(["wineserver", "-p"], env=self.env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    def wine(self, *arguments, check=True):
        """The command's exit code and output. The output goes through a file:
        Wine's services, started by the first command, would hold a pipe open."""
        with tempfile.TemporaryFile() as output:
            returncode = subprocess.run([str(WINE_RUN), *arguments], env=self.env,
                                        stdout=output, stderr=subprocess.STDOUT).returncode
            output.seek(0)
            text = output.read().decode(errors="replace")
        if check and returncode != 0:
            raise Failure(f"{' '.join(arguments)} exited {returncode}: {text[-2000:]}")
        return returncode, text

    def values(self, key, *view):
        """The key's values as {name: text}, or None when there is no such key."""
        returncode, text = self.wine("reg", "query", key, *(view or self.view), check=False)
        if returncode != 0:
            return None
        values = {}
        for line in text.splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) >= 2 and parts[1].startswith("REG_"):
                values[parts[0]] = parts[2] if len(parts) == 3 else ""
        return values

    def set_value(self, key, name, data):
        self.wine("reg", "add", key, "/v", name, "/d", data, "/f", *self.view)

    def user_folder(self):
        users = self.drive / "users"
        return next(folder for folder in users.iterdir() if folder.name not in ("Public",))


def check(condition, message):
    if not condition:
        raise Failure(message)


def check_installed(prefix, saver, version):
    installed = prefix.system / "Quillmere.scr"
    check(installed.is_file(), f"no saver in {installed}")
    check(installed.read_bytes() == saver.read_bytes(),
          f"{installed} is not the {prefix.arch} build's saver")
    wow = prefix.drive / "windows" / "syswow64" / "Quillmere.scr"
    check(not wow.exists(), f"a saver in {wow}: WOW64 redirected the install")
    for name in ("Uninstall.exe", "LICENSE.txt", *POLICY_FILES):
        check((prefix.program_folder / name).is_file(), f"no {name} in the program folder")
    described = version_strings(prefix.program_folder / "Uninstall.exe").get("FileDescription", "")
    check("setup" not in described.lower(), f"the uninstaller calls itself {described!r}")
    # What the finish page's box hands to the signed-in person's shell: the
    # system's own Install of a saver.
    link = (prefix.program_folder / MAKE_SAVER_LINK).read_bytes()
    for text in ("rundll32.exe", f"desk.cpl,InstallScreenSaver {SAVER_PATH}"):
        check(text.lower().encode("utf-16-le") in link.lower(),
              f"the shortcut {MAKE_SAVER_LINK!r} does not name {text!r}")
    # Everyone's Start menu opens the aquarium in a window.
    check(prefix.aquarium_link.is_file(), f"no {prefix.aquarium_link}")
    link = prefix.aquarium_link.read_bytes().lower()
    for text in (SAVER_PATH, "/w"):
        check(text.lower().encode("utf-16-le") in link,
              f"the shortcut {AQUARIUM_LINK!r} does not name {text!r}")
    values = prefix.values(UNINSTALL_KEY)
    check(values is not None, f"no {UNINSTALL_KEY}")
    uninstaller = r"C:\Program Files\Quillmere\Uninstall.exe"
    expected = {
        "DisplayName": "Quillmere",
        "DisplayVersion": version,
        "Publisher": "Corvel Technology",
        "DisplayIcon": SAVER_PATH + ",0",
        "UninstallString": f'"{uninstaller}"',
        "QuietUninstallString": f'"{uninstaller}" /S',
        "NoModify": "0x1",
        "NoRepair": "0x1",
    }
    for name, text in expected.items():
        check(values.get(name, "").lower() == text.lower(),
              f"{name} is {values.get(name)!r}, not {text!r}")
    size = int(values.get("EstimatedSize", "0"), 16)
    least = (saver.stat().st_size + 1023) // 1024
    check(least <= size < 2 * least, f"EstimatedSize {size} KiB for a {least} KiB saver")
    if prefix.arch == "win64":
        check(prefix.values(UNINSTALL_KEY, "/reg:32") is None,
              "the uninstall entry is in WOW6432Node, which 64-bit Windows does not list")


def check_current_saver(prefix, expected):
    current = (prefix.values(DESKTOP_KEY) or {}).get("SCRNSAVE.EXE")
    check(current is not None and current.lower() == expected.lower(),
          f"the current screen saver is {current!r}, not {expected!r}")


def install_silently(prefix, setup):
    prefix.wine(str(setup), "/S")


def uninstall_silently(prefix):
    command = prefix.values(UNINSTALL_KEY)["QuietUninstallString"]
    program, arguments = command[1:].split('"', 1)
    prefix.wine(program, *arguments.split())
    # The uninstaller runs on from a copy of itself in the temporary folder.
    gone = wait_for(lambda: not prefix.program_folder.exists() and
                    prefix.values(UNINSTALL_KEY) is None, TIMEOUT, interval=0.5)
    check(gone, "the uninstaller left its folder or its entry")
    check(not prefix.aquarium_link.exists(), f"the uninstaller left {prefix.aquarium_link}")


def installed_saver_covers_the_screen(prefix):
    """ "/s" of the saver in the system folder, as Windows starts it: the
    screen turns blue with fish swimming, and a key press ends it."""
    desktop = screen.grab()
    # Where the pointer rests before the saver starts, away from the fish.
    xdotool("mousemove", desktop.width // 2, desktop.height // 20)
    saver = subprocess.Popen([*prefix.loader, SAVER_PATH, "/s"], env=prefix.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True)
    try:
        def swimming():
            check(saver.poll() is None, f"the installed saver ended by itself ({saver.returncode})")
            frame = screen.grab()
            return frame if covered(frame) else None

        first = wait_for(swimming, TIMEOUT)
        check(first is not None, "the installed saver did not cover the screen in blue")
        check(wait_for(lambda: screen.grab().pixels != first.pixels, TIMEOUT),
              "the installed saver's fish do not swim")
        xdotool("key", "space")
        try:
            saver.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("a key press did not end the installed saver") from None
    finally:
        if saver.poll() is None:
            os.killpg(saver.pid, signal.SIGKILL)
            saver.wait()


UNPRIVILEGED = ROOT / "tools" / "unprivileged-user.sh"


def unprivileged(*command):
    return subprocess.run([str(UNPRIVILEGED), *command], check=True, capture_output=True,
                          text=True).stdout.strip()


def a_standard_user_saves_settings_in_the_users_own_file(prefix):
    """ "/c" of the saver in the system folder, run by a user who may not
    write there (tools/unprivileged-user.sh): the change goes to that user's
    %APPDATA%\Quillmere\corvelss.ini and nothing is written beside the saver."""
    # The system folder of root's machine: the user may reach and read it, not write it.
    for folder in [prefix.system, *prefix.system.parents]:
        if folder == pathlib.Path("/"):
            break
        folder.chmod(folder.stat().st_mode | 0o005)
    user_file = pathlib.Path(unprivileged("appdata")) / "Quillmere" / INI_NAME
    shutil.rmtree(user_file.parent, ignore_errors=True)
    log = pathlib.Path(tempfile.mkdtemp(prefix="quill-user-")) / "wine.log"
    copy = RunningCopy(prefix.system / "Quillmere.scr", ["/c"], log,
                       launcher=(str(UNPRIVILEGED), "run", "wine"))
    try:
        wait_for_focused(copy, "the installed saver's settings dialog", settings_dialog)
        # The focus order: EXIT, Cancel, the speed bar, the box, the number bar.
        press("Tab", "Tab", "Tab", "Tab", "Right", "alt+e")
        check(copy.wait_exit(TIMEOUT), "the settings dialog did not close on Alt+E")
        check(user_file.is_file() and b"NumFish=1" in user_file.read_bytes(),
              f"the user's own settings file does not hold the change: {user_file}")
        check(not (prefix.system / INI_NAME).exists(), "a settings file beside the installed saver")
    finally:
        copy.kill()
        subprocess.run([str(UNPRIVILEGED), "stop"], check=False)
        shutil.rmtree(user_file.parent, ignore_errors=True)
        shutil.rmtree(log.parent, ignore_errors=True)


# Run with the saver installed, each given the prefix.
INSTALLED_CHECKS = [installed_saver_covers_the_screen,
                    a_standard_user_saves_settings_in_the_users_own_file]


def an_older_version_is_replaced(prefix, setup, saver, version):
    (prefix.system / "Quillmere.scr").write_bytes(b"an older saver")
    prefix.set_value(UNINSTALL_KEY, "DisplayVersion", "0.9.0")
    install_silently(prefix, setup)
    check_installed(prefix, saver, version)


def check_no_temporary_folder(prefix):
    """The folder of the uninstaller's copy (%TEMP%\\~nsuN.tmp) goes at the next
    start of Windows, and one that an earlier run left empty at once."""
    pending = (prefix.values(SESSION_MANAGER_KEY) or {}).get("PendingFileRenameOperations", "")
    for folder in (prefix.user_folder() / "Temp").glob("~nsu*.tmp"):
        check(folder.name.lower() in pending.lower(),
              f"the uninstaller leaves {folder.name} in the temporary folder")


def uninstall_keeps_the_settings(prefix):
    """The settings files beside the saver and in a user's profile stay."""
    settings = [prefix.system / INI_NAME,
                prefix.user_folder() / "AppData" / "Roaming" / "Quillmere" / INI_NAME]
    for path in settings:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(SETTINGS)
    earlier = prefix.user_folder() / "Temp" / "~nsuF0.tmp"
    earlier.mkdir(parents=True, exist_ok=True)
    uninstall_silently(prefix)
    check(not earlier.exists(), f"the uninstaller leaves the earlier run's {earlier.name}")
    check_no_temporary_folder(prefix)
    check(not (prefix.system / "Quillmere.scr").exists(), "the uninstaller left the saver")
    for path in settings:
        check(path.is_file() and path.read_bytes() == SETTINGS,
              f"the uninstaller changed {path}")
        path.unlink()


def install_by_hand(prefix, setup, saver, version):
    """The installer's pages, each taken with Enter, the finish page's check
    box checked by default. The elevated installer leaves HKCU alone (it may be
    an administrator's, not the signed-in person's): their own shell is handed
    the shortcut, which Wine's shell, lacking the system's Install of a saver,
    cannot carry out."""
    installer = subprocess.Popen([str(WINE_RUN), str(setup)], env=prefix.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 start_new_session=True)
    try:
        caption = f"Quillmere {version} Setup"
        deadline = time.monotonic() + TIMEOUT
        while installer.poll() is None and time.monotonic() < deadline:
            # The finish page's caption ends in a space.
            windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                      f"^{caption} ?$"], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL).stdout.split()
            if windows:
                subprocess.run(["xdotool", "windowactivate", "--sync", windows[0], "key",
                                "Return"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.5)
        check(installer.poll() == 0, f"the installer by hand did not finish ({installer.poll()})")
    finally:
        if installer.poll() is None:
            os.killpg(installer.pid, signal.SIGKILL)
            installer.wait()
    check_installed(prefix, saver, version)
    check_current_saver(prefix, OTHER_SAVER)


def uninstall_clears_the_choice_of_it(prefix):
    """After "Make Quillmere my screen saver" (set here as the system's Install
    sets it, in letters of another case), the uninstall leaves no choice that
    names the removed file, and another profile's other saver as it was."""
    prefix.set_value(DESKTOP_KEY, "SCRNSAVE.EXE", SAVER_PATH.upper())
    prefix.set_value(DEFAULT_DESKTOP_KEY, "SCRNSAVE.EXE", OTHER_SAVER)
    uninstall_silently(prefix)
    current = prefix.values(DESKTOP_KEY).get("SCRNSAVE.EXE")
    check(current is None, f"the removed saver is still the user's choice: {current!r}")
    other = prefix.values(DEFAULT_DESKTOP_KEY).get("SCRNSAVE.EXE")
    check(other == OTHER_SAVER, f"another profile's saver became {other!r}")


SESSION_MANAGER_KEY = r"HKLM\System\CurrentControlSet\Control\Session Manager"
ERROR_SUCCESS_REBOOT_REQUIRED = 3010


def exit_code(prefix, command):
    """The whole exit code of a command line run by a batch file: Wine hands
    Linux only its low byte (1603 would read as 67)."""
    batch = prefix.drive / "exit-code.bat"
    batch.write_text(f"{command}\r\necho %errorlevel%> C:\\exit-code.txt\r\n")
    prefix.wine("cmd", "/c", "C:\\exit-code.bat", check=False)
    code = int((prefix.drive / "exit-code.txt").read_text().strip())
    batch.unlink()
    (prefix.drive / "exit-code.txt").unlink()
    return code


def uninstall_waiting(prefix):
    """The silent uninstall run in its own folder (_?=), so that its exit code
    is its own, not that of the copy it would hand the work to. _?= must reach
    it unquoted, which Wine's launcher would not keep: a batch file runs it."""
    folder = "C:\\Program Files\\Quillmere"
    code = exit_code(prefix, f'"{folder}\\Uninstall.exe" /S _?={folder}')
    shutil.rmtree(prefix.program_folder, ignore_errors=True)
    return code


def uninstall_while_in_use(prefix, setup):
    """With the installed saver's settings dialog open (a saver still in use),
    the silent uninstall moves the file aside, out of the settings' list, has
    it deleted at the next start and exits with 3010."""
    install_silently(prefix, setup)
    dialog = subprocess.Popen([*prefix.loader, SAVER_PATH, "/c"], env=prefix.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              start_new_session=True)
    try:
        check(wait_for(settings_dialog, TIMEOUT) is not None, "no settings dialog came up")
        code = uninstall_waiting(prefix)
        check(code == ERROR_SUCCESS_REBOOT_REQUIRED, f"the uninstall exited {code}, not 3010")
        check(not (prefix.system / "Quillmere.scr").exists(), "the saver in use is still listed")
        check((prefix.system / "Quillmere.scr.removed").exists(), "the saver was not moved aside")
        pending = (prefix.values(SESSION_MANAGER_KEY) or {}).get("PendingFileRenameOperations", "")
        check("quillmere.scr.removed" in pending.lower(),
              f"the saver moved aside is not deleted at the next start: {pending!r}")
        check(prefix.values(UNINSTALL_KEY) is None, "the uninstall entry stays")
    finally:
        os.killpg(dialog.pid, signal.SIGKILL)
        dialog.wait()
    (prefix.system / "Quillmere.scr.removed").unlink(missing_ok=True)


def uninstall_closes_a_running_saver(prefix, setup):
    """A saver running (unprotected) while the silent uninstall runs is asked
    to close (WM_CLOSE), so its file goes at once: nothing is moved aside and
    the exit code is 0, not 3010."""
    install_silently(prefix, setup)
    saver = subprocess.Popen([*prefix.loader, SAVER_PATH, "/s"], env=prefix.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True)
    try:
        check(wait_for(lambda: covered(screen.grab()), TIMEOUT), "the saver did not start")
        code = uninstall_waiting(prefix)
        check(code == 0, f"the uninstall exited {code}, not 0")
        try:
            saver.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("the uninstall did not close the running saver") from None
        check(not (prefix.system / "Quillmere.scr").exists(), "the closed saver stays")
        check(not (prefix.system / "Quillmere.scr.removed").exists(),
              "the closed saver was moved aside as if still in use")
    finally:
        if saver.poll() is None:
            os.killpg(saver.pid, signal.SIGKILL)
            saver.wait()


def signed_install(prefix, setup, certificate):
    """The signed installer leaves a signed saver and a signed uninstaller."""
    install_silently(prefix, setup)
    for path in (prefix.system / "Quillmere.scr", prefix.program_folder / "Uninstall.exe"):
        result = subprocess.run(["osslsigncode", "verify", "-CAfile", str(certificate),
                                 "-in", str(path)], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        check(result.returncode == 0 and "Signature verification: ok" in result.stdout and
              "Subject: /CN=Quillmere test signer" in result.stdout,
              f"{path.name} as installed is not signed by the test certificate:\n"
              + result.stdout[-1500:])
    uninstall_silently(prefix)


UNINSTALL_ROOT = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
ERROR_INSTALL_FAILURE = 1603
ERROR_PRODUCT_VERSION = 1638


def msi_entries(prefix):
    """The uninstall entries Windows Installer made for Quillmere, {key: values}:
    every one named Quillmere but the setup program's."""
    returncode, text = prefix.wine("reg", "query", UNINSTALL_ROOT, "/s", *prefix.view, check=False)
    entries, key = {}, None
    for line in text.splitlines():
        if line.startswith("HKEY_"):
            key = line.strip()
            continue
        parts = line.strip().split(None, 2)
        if key and len(parts) >= 2 and parts[1].startswith("REG_"):
            entries.setdefault(key, {})[parts[0]] = parts[2] if len(parts) == 3 else ""
    return {key: values for key, values in entries.items()
            if values.get("DisplayName") == "Quillmere" and not key.lower().endswith("\\quillmere")}


def msiexec(prefix, *arguments):
    return exit_code(prefix, " ".join(["msiexec", *arguments, "/qn"]))


def in_prefix(prefix, package):
    """The package copied onto the machine's drive, by its Windows path."""
    shutil.copy(package, prefix.drive / package.name)
    return "C:\\" + package.name


def msi_aquarium_link(prefix):
    """Where the MSI's Start-menu shortcut lands: everyone's Start menu, as on
    Windows, or (Wine 8.0's msiexec, which takes ProgramMenuFolder as the
    installing user's though ALLUSERS is 1) that user's own; the second may go
    once the MSI's link shows in everyone's."""
    own = (prefix.user_folder() / "AppData" / "Roaming" / "Microsoft" / "Windows" /
           "Start Menu" / "Programs" / AQUARIUM_LINK)
    return prefix.aquarium_link if prefix.aquarium_link.is_file() else own


def what_users_hold(prefix):
    """Every file in the users' folders, with its size and time, and HKCU;
    but the MSI's shortcut where Wine puts it (msi_aquarium_link)."""
    files = sorted((str(path), path.stat().st_size, path.stat().st_mtime_ns)
                   for path in (prefix.drive / "users").rglob("*")
                   if path.is_file() and path.name != AQUARIUM_LINK)
    return files, prefix.wine("reg", "query", "HKCU", "/s", check=False)[1]


def check_msi_installed(prefix, saver, version):
    installed = prefix.system / "Quillmere.scr"
    check(installed.is_file() and installed.read_bytes() == saver.read_bytes(),
          f"{installed} is not the 64-bit saver")
    for name in ("LICENSE.txt", MAKE_SAVER_LINK, *POLICY_FILES):
        check((prefix.program_folder / name).is_file(), f"no {name} in the program folder")
    check(not (prefix.program_folder / "Uninstall.exe").exists(), "the setup's uninstaller is there")
    link = (prefix.program_folder / MAKE_SAVER_LINK).read_bytes().lower()
    for text in ("rundll32.exe", "desk.cpl,installscreensaver", "quillmere.scr"):
        check(text.encode("utf-16-le") in link or text.encode() in link,
              f"the shortcut {MAKE_SAVER_LINK!r} does not name {text!r}")
    aquarium = msi_aquarium_link(prefix)
    check(aquarium.is_file(), f"no {aquarium}")
    link = aquarium.read_bytes().lower()
    for text in ("quillmere.scr", "/w"):
        check(text.encode("utf-16-le") in link or text.encode() in link,
              f"the shortcut {AQUARIUM_LINK!r} does not name {text!r}")
    # Wine leaves InstallLocation empty, whatever ARPINSTALLLOCATION says.
    entries = msi_entries(prefix)
    check(len(entries) == 1, f"{len(entries)} uninstall entries of the MSI: {list(entries)}")
    values = next(iter(entries.values()))
    for name, text in (("DisplayVersion", version), ("Publisher", "Corvel Technology"),
                       ("NoModify", "0x1"), ("NoRepair", "0x1")):
        check(values.get(name, "").lower() == text.lower(),
              f"the MSI's {name} is {values.get(name)!r}, not {text!r}")
    check(prefix.values(UNINSTALL_KEY) is None, "the setup's uninstall entry is there")
    return next(iter(entries)).rsplit("\\", 1)[1]


def newer_msi(version, folder):
    """The release as staged last (signed or not) as a newer version's MSI,
    built as tools/release.sh builds it, and the saver it holds."""
    major, minor, patch = map(int, version.split("."))
    newer = f"{major}.{minor}.{patch + 1}"
    build = ROOT / "build" / "release"
    facts = (build / "x64" / "product.nsh").read_text()
    product_nsh = folder / "product.nsh"
    product_nsh.write_text(facts.replace(f'QUILL_VERSION "{version}"', f'QUILL_VERSION "{newer}"'))
    package = folder / f"Quillmere-{newer}.msi"
    stage = build / "stage" / f"Quillmere-{version}"
    subprocess.run(["/usr/bin/python3", str(ROOT / "tools" / "release" / "msi.py"),
                    str(product_nsh), str(stage), str(package)],
                   check=True, stdout=subprocess.DEVNULL,
                   env=dict(os.environ, SOURCE_DATE_EPOCH=os.environ.get("SOURCE_DATE_EPOCH", "0")))
    return package, newer, stage / "Quillmere.scr"


def msi_steps(setup, msi, saver, version, work, signed_msi=None, certificate=None):
    """The MSI on the 64-bit machine, the setup program's install removed first."""
    def refused_over_the_setup(prefix):
        install_silently(prefix, setup)
        code = msiexec(prefix, "/i", in_prefix(prefix, msi))
        check(code == ERROR_INSTALL_FAILURE, f"the MSI over the setup's install exited {code}")
        check(not msi_entries(prefix), "the MSI installed over the setup's install")
        check_installed(prefix, saver, version)
        uninstall_silently(prefix)

    def silent_install(prefix):
        before = what_users_hold(prefix)
        code = msiexec(prefix, "/i", in_prefix(prefix, msi))
        check(code == 0, f"msiexec /i exited {code}")
        check_msi_installed(prefix, saver, version)
        check(what_users_hold(prefix) == before, "the MSI wrote into a user's profile or HKCU")

    def setup_refused(prefix):
        code = exit_code(prefix, f"{in_prefix(prefix, setup)} /S")
        check(code == ERROR_PRODUCT_VERSION, f"the setup over the MSI's install exited {code}")
        check(prefix.values(UNINSTALL_KEY) is None, "the setup installed over the MSI's install")
        check_msi_installed(prefix, saver, version)

    def upgrade_and_uninstall(prefix):
        newer, newer_version, newer_saver = newer_msi(version, work)
        code = msiexec(prefix, "/i", in_prefix(prefix, newer))
        check(code == 0, f"the newer MSI exited {code}")
        check_msi_installed(prefix, newer_saver, newer_version)
        settings = [prefix.system / INI_NAME,
                    prefix.user_folder() / "AppData" / "Roaming" / "Quillmere" / INI_NAME]
        for path in settings:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(SETTINGS)
        # As the README has it: by the package (the signed step uninstalls by product code).
        code = msiexec(prefix, "/x", in_prefix(prefix, newer))
        check(code == 0, f"msiexec /x exited {code}")
        check(not (prefix.system / "Quillmere.scr").exists(), "the MSI's uninstall left the saver")
        check(not prefix.program_folder.exists(), "the MSI's uninstall left the program folder")
        check(not msi_entries(prefix), "the MSI's uninstall left its entry")
        for path in settings:
            check(path.is_file() and path.read_bytes() == SETTINGS,
                  f"the MSI's uninstall changed {path}")
            path.unlink()

    def signed_install(prefix):
        """The signed MSI, staged last, installs the signed saver."""
        code = msiexec(prefix, "/i", in_prefix(prefix, signed_msi))
        check(code == 0, f"msiexec /i of the signed MSI exited {code}")
        signed_saver = ROOT / "build" / "release" / "stage" / f"Quillmere-{version}" / "Quillmere.scr"
        product = check_msi_installed(prefix, signed_saver, version)
        result = subprocess.run(["osslsigncode", "verify", "-CAfile", str(certificate), "-in",
                                 str(prefix.system / "Quillmere.scr")], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        check(result.returncode == 0 and "Signature verification: ok" in result.stdout,
              "the signed MSI's saver is not signed:\n" + result.stdout[-1500:])
        check(msiexec(prefix, "/x", product) == 0, "the signed MSI's uninstall failed")

    steps = [("MSI refused over the setup's install", refused_over_the_setup),
             ("MSI silent install, nothing of any user's", silent_install),
             ("setup refused over the MSI's install", setup_refused),
             ("MSI upgraded by a newer one, then uninstalled", upgrade_and_uninstall)]
    if signed_msi:
        steps.append(("signed MSI", signed_install))
    return steps


def machine(folder, arch, setup, saver, version, extra=()):
    """The steps on one fresh machine, in order; each step's name as it passes."""
    prefix = Prefix(folder, arch)
    prefix.set_value(DESKTOP_KEY, "SCRNSAVE.EXE", OTHER_SAVER)
    steps = [("silent install", lambda: (install_silently(prefix, setup),
                                         check_installed(prefix, saver, version),
                                         check_current_saver(prefix, OTHER_SAVER)))]
    steps += [(step.__name__, lambda step=step: step(prefix)) for step in INSTALLED_CHECKS]
    steps += [("an older version is replaced",
               lambda: an_older_version_is_replaced(prefix, setup, saver, version)),
              ("silent uninstall keeps the settings", lambda: (
                  uninstall_keeps_the_settings(prefix),
                  check_current_saver(prefix, OTHER_SAVER)))]
    steps += [(name, lambda step=step: step(prefix)) for name, step in extra]
    for name, step in steps:
        started = time.monotonic()
        try:
            step()
        except Failure as failure:
            raise Failure(f"{arch}: {name}: {failure}") from None
        print(f"ok   {arch}: {name} ({time.monotonic() - started:.1f} s)", flush=True)


def main(setup, msi, saver64, saver32, version, signed=None, signed_msi=None, certificate=None):
    setup, msi, saver64, saver32 = map(pathlib.Path, (setup, msi, saver64, saver32))
    folder = pathlib.Path(tempfile.mkdtemp(prefix="quill-install-"))
    extra = [("install by hand", lambda prefix: install_by_hand(prefix, setup, saver64, version)),
             ("uninstall clears the choice of it", uninstall_clears_the_choice_of_it),
             ("uninstall closes a running saver",
              lambda prefix: uninstall_closes_a_running_saver(prefix, setup)),
             ("uninstall while in use", lambda prefix: uninstall_while_in_use(prefix, setup))]
    if signed:
        extra.append(("signed install", lambda prefix: signed_install(
            prefix, pathlib.Path(signed), pathlib.Path(certificate))))
    extra += msi_steps(setup, msi, saver64, version, folder, signed_msi and pathlib.Path(signed_msi),
                       certificate)
    try:
        machine(folder, "win64", setup, saver64, version, extra)
        machine(folder, "win32", setup, saver32, version)
    except Failure as failure:
        print(f"FAIL {failure}", flush=True)
        return 1
    finally:
        for arch in ("win64", "win32"):
            subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=str(folder / arch)),
                           stderr=subprocess.DEVNULL, check=False)
        shutil.rmtree(folder, ignore_errors=True)
    print("install: every step passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
