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
printf '[Quillmere]\r\nNumFish=5\r\nFishSpeed=1\r\nPWProtected=False\r\n' >"$work/corvelss.ini"
for size in 1920x1080 7680x4320; do
  QUILL_SCREEN_SIZE=$size "$root/tools/with-wine-display.sh" sh -c '
    cd "$1"
    wine "./$(basename "$2")" /s >/dev/null 2>&1 &
    sleep 8
    # Wine names the process by its Windows path, in this run'"'"'s own folder.
    pid=$(pgrep -f "^[A-Z]:.*$(basename "$1").$(basename "$2")" | head -n 1)
    printf "peak working set at %s: %s MiB\n" "$3" \
      "$(awk "/^VmHWM:/ { printf \"%.1f\", \$2 / 1024 }" "/proc/$pid/status")"
    kill "$pid"' sh "$work" "$saver" "$size"
done
