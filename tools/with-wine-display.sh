#!/usr/bin/env bash
# Runs a command with a virtual X display, a window manager and the project's
# Wine prefix ready, then stops Wine and the display again, whatever the
# command's outcome.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/tools/lib/wine-display.sh"
trap 'stop_display; rm -rf "$display_work"' EXIT
if [ -n "${QUILL_MONITORS:-}" ]; then
  # Two monitors (tools/lib/xorg-monitors.sh), for the cases of a desktop of several.
  source "$root/tools/lib/xorg-monitors.sh"
  start_two_monitors "$QUILL_MONITORS"
  prepare_prefix
  prepare_monitors_prefix
else
  start_display "${QUILL_SCREEN_SIZE:-1280x1024}"
  prepare_prefix
fi
# Which display is the virtual one, for the end-to-end runner (tests/e2e/harness/displays.py).
export QUILL_VIRTUAL_DISPLAY=$DISPLAY
# A scaled desktop (150 %: 144, 200 %: 192), for the cases made for it.
[ -z "${QUILL_DPI:-}" ] || set_prefix_dpi "$QUILL_DPI"

"$@"
