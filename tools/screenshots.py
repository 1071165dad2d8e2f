#!/usr/bin/python3
"""Builds the saver for 64-bit Windows and takes the README's screenshots
under Wine, each in a virtual display of its own:
  docs/screenshot-saver.png     the saver, full screen
  docs/screenshot-settings.png  the settings dialog ("/c"), cropped to its window
  docs/screenshot-prompt.png    the password prompt over the saver, cropped to its window
  docs/screenshot-monitors.png  the saver on two monitors, the second left of the primary, halved
  docs/screenshot-span.png      one wide tank on the same two monitors, a fish crossing the
                                seam between them (marked), halved
  docs/screenshot-preview.png   the preview in the settings page's 152x112 monitor, doubled

Usage: tools/screenshots.py [SHOT ...]   (every shot when none is named)
BUILD_DIR (default build/windows) may be set. Each shot runs this script
again inside tools/with-wine-display.sh, with --in-display.
"""

import os
import pathlib
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tools" / "lib"))

from xwine import screen  # noqa: E402
from xwine.inputs import press  # noqa: E402
from xwine.program import ProgramFolder, wait_for  # noqa: E402
from xwine.saver_settings import INI_NAME, settings_text  # noqa: E402

BUILD = ROOT / os.environ.get("BUILD_DIR", "build/windows")
DOCS = ROOT / "docs"
SAVER_WINDOW = "SCRNSAVE : Quillmere"
PROMPT_WINDOW = "Quillmere Screen Saver"
SETTINGS_WINDOW = "Quillmere Settings"
READY_TIMEOUT = 60
# Two monitors (tools/lib/xorg-monitors.sh): the second, 1024x768, left of the
# 1280x1024 primary, their tops level; the seam between them at x 1024.
SECOND, PRIMARY = (0, 0, 1024, 768), (1024, 0, 1280, 1024)
SEAM = 1024

PROTECTED = settings_text(3, 2, True)
UNPROTECTED = settings_text(3, 2)


def window(caption):
    """The id of the visible window with this exact caption, once there is one."""
    def found():
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{caption}$"],
                                capture_output=True, text=True)
        return result.stdout.split()[0] if result.stdout.split() else None

    window_id = wait_for(found, 20, interval=0.1)
    if window_id is None:
        sys.exit(f'no window "{caption}" appeared')
    return window_id


def window_area(window_id):
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window_id],
                           capture_output=True, text=True, check=True).stdout
    values = dict(line.split("=", 1) for line in shell.split())
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def fish_swum_in(frame, area):
    """The saver's blue over the area, with fish in it, none cut by its sides."""
    blue = bytes(screen.BLUE + (0,))
    rows = frame.rows(area)
    return (screen.covered(frame, area) and any(row != blue * (len(row) // 4) for row in rows) and
            all(row[:4] == blue and row[-4:] == blue for row in rows))


def drawn_and_still(area):
    first = screen.grab().rows(area)
    time.sleep(0.2)
    second = screen.grab().rows(area)
    return first == second and len(set(b"".join(first)[i:i + 4] for i in range(0, 4000, 4))) > 2


def wait_ready(what, condition):
    if not wait_for(condition, READY_TIMEOUT):
        sys.exit(f"the screen was not ready: {what}")


def wait_fish(*areas):
    wait_ready("fish", lambda: all(fish_swum_in(screen.grab(), area) for area in areas))


def wait_still(window_id):
    wait_ready(f"window {window_id}", lambda: drawn_and_still(window_area(window_id)))


def magick(*arguments):
    subprocess.run(list(map(str, arguments)), check=True)


def shoot(window_id, name):
    """The screen ("root") or one window of it, as docs/NAME."""
    magick("import", "-window", window_id, f"PNG24:{DOCS / name}")
    print(f"wrote docs/{name}")


def start_saver(folder, settings, *arguments):
    (folder.path / INI_NAME).write_text(settings)
    return folder.start(*arguments)


def saver(folder):
    start_saver(folder, UNPROTECTED)
    window(SAVER_WINDOW)
    wait_fish((0, 0, 800, 600))
    shoot("root", "screenshot-saver.png")


def settings(folder):
    start_saver(folder, PROTECTED, "/c")
    dialog = window(SETTINGS_WINDOW)
    wait_still(dialog)
    shoot(dialog, "screenshot-settings.png")


def prompt(folder):
    start_saver(folder, PROTECTED)
    window(SAVER_WINDOW)
    wait_fish((0, 0, 800, 600))
    press("space")
    shown = window(PROMPT_WINDOW)
    wait_still(shown)
    shoot(shown, "screenshot-prompt.png")


def monitors(folder):
    start_saver(folder, UNPROTECTED)
    window(SAVER_WINDOW)
    wait_fish(SECOND, PRIMARY)
    magick("import", "-window", "root", "-resize", "50%", f"PNG24:{DOCS / 'screenshot-monitors.png'}")
    print("wrote docs/screenshot-monitors.png")


def span(folder):
    start_saver(folder, settings_text(0, Monitors="Span"))
    window(SAVER_WINDOW)

    def crossing():  # the one fish on both sides of the seam
        frame = screen.grab()
        return all(any(frame.pixel(x, y) != screen.BLUE for y in range(768))
                   for x in (SEAM - 8, SEAM + 8))

    wait_ready("the fish crossing between the monitors", crossing)
    whole = folder.path / "span.png"
    magick("import", "-window", "root", whole)
    # The seam marked with a white line, which the saver does not draw; below the
    # second monitor, where no monitor is, the root's pixels are undefined: black.
    magick("convert", whole, "-resize", "50%", "-fill", "black", "-draw", "rectangle 0,384 511,511",
           "-stroke", "white", "-draw", "line 512,0 512,511", f"PNG24:{DOCS / 'screenshot-span.png'}")
    print("wrote docs/screenshot-span.png")


def preview(folder):
    picture = folder.path / "preview.bmp"
    windows_path = subprocess.run(["winepath", "-w", str(picture)], capture_output=True,
                                  text=True, check=True).stdout.strip()
    subprocess.run(["wine", str(BUILD / "QuillmerePreviewShot.exe"), windows_path, "3"],
                   stdout=subprocess.DEVNULL, check=True)
    magick("convert", picture, "-filter", "point", "-resize", "200%",
           f"PNG24:{DOCS / 'screenshot-preview.png'}")
    print("wrote docs/screenshot-preview.png")


# Each shot and the display it is taken in: the environment of tools/with-wine-display.sh.
TWO_MONITORS = {"QUILL_MONITORS": "LeftOf", "WINEPREFIX": str(BUILD / "wine-randr")}
SHOTS = {
    "saver": (saver, {"QUILL_SCREEN_SIZE": "800x600"}),
    "settings": (settings, {"QUILL_SCREEN_SIZE": "800x600"}),
    "prompt": (prompt, {"QUILL_SCREEN_SIZE": "800x600"}),
    "monitors": (monitors, TWO_MONITORS),
    "span": (span, TWO_MONITORS),
    "preview": (preview, {"QUILL_SCREEN_SIZE": "800x600"}),
}


def in_display(name):
    with ProgramFolder(BUILD / "Quillmere.scr", {}) as folder:
        SHOTS[name][0](folder)


def main(argv):
    if argv[1:2] == ["--in-display"]:
        in_display(argv[2])
        return 0
    names = argv[1:] or list(SHOTS)
    unknown = [name for name in names if name not in SHOTS]
    if unknown:
        print(__doc__.strip())
        return 2
    subprocess.run([str(ROOT / "tools" / "install-deps.sh"), "imagemagick"], check=True)
    subprocess.run([str(ROOT / "tools" / "build.sh"), "windows", str(BUILD), "Quillmere",
                    "QuillmerePreviewShot"], check=True)
    for name in names:
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("QUILL_MONITORS", "QUILL_DPI")}
        environment.update(SHOTS[name][1])
        subprocess.run([str(ROOT / "tools" / "with-wine-display.sh"), sys.executable,
                        __file__, "--in-display", name], env=environment, check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
