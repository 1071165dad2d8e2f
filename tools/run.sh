#!/usr/bin/env bash
# Installs what is missing, builds the saver for 64-bit Windows (the saver alone,
# not the tests) and runs it under Wine: in the current X display when there is
# one, otherwise in a virtual one, where it swims for a few seconds and leaves a
# screenshot in build/saver.png.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
tools/build.sh windows build/windows Quillmere
program=$root/build/windows/Quillmere.scr
echo "Built $program"

if [ -n "${DISPLAY:-}" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then
  echo "Running it in display $DISPLAY: press any key, click or move the mouse to stop it"
  tools/wine-run.sh "$program"
else
  echo "No X display: running it in a virtual one for a few seconds"
  tools/with-wine-display.sh /usr/bin/python3 tests/e2e/snapshot.py "$program" build/saver.png
  echo "What it showed: $root/build/saver.png"
fi
