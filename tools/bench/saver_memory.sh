#!/usr/bin/env bash
# Peak working set (VmHWM) of the saver with six fish, on a 1920x1080 and a
# 7680x4320 screen: what the saver keeps beside Wine's own window surface
# should not grow with the screen. Usage: tools/bench/saver_memory.sh SAVER
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
saver=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$saver" "$work/"
/usr/bin/python3 "$root/tools/lib/xwine/saver_settings.py" 5 >"$work/corvelss.ini"
for size in 1920x1080 7680x4320; do
  peak_kib=$(QUILL_SCREEN_SIZE=$size "$root/tools/with-wine-display.sh" sh -c '
    cd "$1"
    wine "./$(basename "$2")" /s >/dev/null 2>&1 &
    sleep 8
    # Wine names the process by its Windows path, in this run'"'"'s own folder.
    pid=$(pgrep -f "^[A-Z]:.*$(basename "$1").$(basename "$2")" | head -n 1)
    awk "/^VmHWM:/ { print \$2 }" "/proc/$pid/status"
    kill "$pid"' sh "$work" "$saver" | tail -n 1)
  # Wine keeps a 32-bit copy of each top-level window's pixels inside the
  # process (on Windows the compositor holds it); the rest is the saver's own.
  awk -v size="$size" -v kib="$peak_kib" 'BEGIN {
    split(size, side, "x")
    surface = side[1] * side[2] * 4 / 1048576
    printf "peak working set at %s: %.1f MiB (Wine'"'"'s window surface %.1f MiB, the rest %.1f MiB)\n",
      size, kib / 1024, surface, kib / 1024 - surface }'
done
