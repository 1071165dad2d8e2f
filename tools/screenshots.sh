#!/usr/bin/env bash
# Builds the saver for 64-bit Windows and takes the README's screenshots under
# Wine, each in a virtual display of its own:
#   docs/screenshot-saver.png     the saver, full screen
#   docs/screenshot-settings.png  the settings dialog ("/c"), cropped to its window
#   docs/screenshot-prompt.png    the password prompt over the saver, cropped to its window
#   docs/screenshot-monitors.png  the saver on two monitors, the second left of the primary, halved
#   docs/screenshot-span.png      one wide tank on the same two monitors, a fish crossing the
#                                 seam between them (marked), halved
#   docs/screenshot-preview.png   the preview in the settings page's 152x112 monitor, doubled
# BUILD_DIR (default build/windows) and WINEPREFIX (default build/wine) may be set.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${BUILD_DIR:-build/windows}

tools/install-deps.sh imagemagick

cmake --preset windows -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target Quillmere QuillmerePreviewShot
program=$root/$build/Quillmere.scr

source "$root/tools/lib/wine-display.sh"
work=$(mktemp -d)
copy_pid=
stop() {
  if [ -n "$copy_pid" ]; then kill -- "-$copy_pid" 2>/dev/null || true; fi
  copy_pid=''
  stop_display
}
trap 'stop; rm -rf "$work" "$display_work"' EXIT

# Starts the program with the settings file and arguments given, in a folder of its own.
start_copy() {
  local folder=$work/copy
  rm -rf "$folder" && mkdir -p "$folder"
  cp "$program" "$folder/"
  printf '%s' "$1" >"$folder/corvelss.ini"
  shift
  (cd "$folder" && exec setsid wine ./Quillmere.scr "$@" >/dev/null 2>&1) &
  copy_pid=$!
}

# The id of the visible window with this exact caption, once there is one.
wait_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no window \"$1\" appeared" >&2
  exit 1
}

# Waits, up to 60 s, until the screen is ready for its picture:
#   fish WxH+X+Y...  in each area (a monitor) the saver's blue, with fish that
#                    have swum in: some fish, none cut by the area's sides
#   still WINDOW     the window is drawn and holds still between two looks
wait_screen() {
  /usr/bin/python3 - "$@" <<'PY'
import re
import subprocess
import sys
import time

sys.path.insert(0, "tests/e2e")
from harness import screen
from harness.saver import covered

BLUE = bytes(screen.BLUE + (0,))


def area_of(text):
    width, height, left, top = map(int, re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", text).groups())
    return left, top, width, height


def fish_swum_in(frame, area):
    rows = frame.rows(area)
    return (covered(frame, area) and any(row != BLUE * (len(row) // 4) for row in rows) and
            all(row[:4] == BLUE and row[-4:] == BLUE for row in rows))


def window_area(window):
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                           stdout=subprocess.PIPE, text=True, check=True).stdout
    values = dict(line.split("=", 1) for line in shell.split())
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def drawn_and_still(area):
    first = screen.grab().rows(area)
    time.sleep(0.2)
    second = screen.grab().rows(area)
    return first == second and len(set(b"".join(first)[i:i + 4] for i in range(0, 4000, 4))) > 2


mode, arguments = sys.argv[1], sys.argv[2:]
deadline = time.monotonic() + 60
while time.monotonic() < deadline:
    if mode == "fish":
        frame = screen.grab()
        if all(fish_swum_in(frame, area_of(area)) for area in arguments):
            sys.exit(0)
    elif drawn_and_still(window_area(arguments[0])):
        sys.exit(0)
    time.sleep(0.05)
sys.exit(f"the screen was not ready: {mode} {' '.join(arguments)}")
PY
}

# The screen, or one window of it, as a PNG.
shoot() {
  import -window "$1" "PNG24:$2"
  echo "wrote $2"
}

settings=$'[Quillmere]\r\nNumFish=3\r\nFishSpeed=2\r\nPWProtected=True\r\n'

start_display 800x600
prepare_prefix
start_copy "${settings/PWProtected=True/PWProtected=False}"
wait_window "SCRNSAVE : Quillmere" >/dev/null
wait_screen fish 800x600+0+0
shoot root docs/screenshot-saver.png
stop

start_display 800x600
prepare_prefix
start_copy "$settings" /c
window=$(wait_window "Quillmere Settings")
wait_screen still "$window"
shoot "$window" docs/screenshot-settings.png
stop

start_display 800x600
prepare_prefix
start_copy "$settings"
wait_window "SCRNSAVE : Quillmere" >/dev/null
wait_screen fish 800x600+0+0
xdotool key space
window=$(wait_window "Quillmere Screen Saver")
wait_screen still "$window"
shoot "$window" docs/screenshot-prompt.png
stop

source "$root/tools/lib/xorg-monitors.sh"
start_two_monitors LeftOf
prepare_prefix
prepare_monitors_prefix
start_copy "${settings/PWProtected=True/PWProtected=False}"
wait_window "SCRNSAVE : Quillmere" >/dev/null
# The second monitor left of the primary, their tops level (tools/lib/xorg-monitors.sh).
wait_screen fish 1024x768+0+0 1280x1024+1024+0
import -window root -resize 50% "PNG24:docs/screenshot-monitors.png"
echo "wrote docs/screenshot-monitors.png"
stop

start_two_monitors LeftOf
prepare_prefix
prepare_monitors_prefix
start_copy $'[Quillmere]\r\nNumFish=0\r\nFishSpeed=1\r\nPWProtected=False\r\nMonitors=Span\r\n'
wait_window "SCRNSAVE : Quillmere" >/dev/null
# Until the one fish is on both sides of the seam between the monitors (x 1024 on the X root).
/usr/bin/python3 - <<'PY'
import sys
import time

sys.path.insert(0, "tests/e2e")
from harness import screen

deadline = time.monotonic() + 60
while time.monotonic() < deadline:
    frame = screen.grab()
    if all(any(frame.pixel(x, y) != screen.BLUE for y in range(768)) for x in (1016, 1032)):
        sys.exit(0)
    time.sleep(0.02)
sys.exit("the fish did not cross between the monitors")
PY
# The seam between the two monitors marked with a white line, which the saver does not draw;
# below the second monitor, where no monitor is, the root's pixels are undefined: black.
import -window root "$work/span.png"
convert "$work/span.png" -resize 50% -fill black -draw "rectangle 0,384 511,511" \
  -stroke white -draw "line 512,0 512,511" "PNG24:docs/screenshot-span.png"
echo "wrote docs/screenshot-span.png"
stop

start_display 800x600
prepare_prefix
wine "$root/$build/QuillmerePreviewShot.exe" "$(winepath -w "$work/preview.bmp")" 3 >/dev/null
convert "$work/preview.bmp" -filter point -resize 200% "PNG24:docs/screenshot-preview.png"
echo "wrote docs/screenshot-preview.png"
stop
