#!/usr/bin/env bash
# Builds the benchmark build of the saver, the reference program and the
# floor, and measures them side by side under Wine in private 1920x1080
# virtual displays: CPU of the whole prefix and the X server, the ratio of the
# saver's share above the floor to the reference's, wineserver requests per
# step, and the saver's step timing, first frame, exit and memory; then the
# saver's peak working set on a 1920x1080 and a 7680x4320 screen; the cost
# of each use of two monitors; the clock's cost beside one more fish; last,
# wake-ups and CPU with the display on, off and on battery saver; the
# aquarium's window at 800x600, maximised and minimised.
# Usage: tools/bench.sh [SECONDS [ROUNDS]]   (20 s, 3 rounds). Not part of tools/test.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${QUILL_BENCH_BUILD:-build/windows}
tools/build.sh windows "$build" \
  QuillmereBench QuillmereReference QuillmereFloor QuillmerePowerSignal Quillmere
/usr/bin/python3 tools/bench/saver_bench.py "$build/QuillmereBench.exe" \
  "$build/QuillmereReference.exe" "$build/QuillmereFloor.exe" "$@"
tools/bench/saver_memory.sh "$build/Quillmere.scr"
# The uses of several monitors: each its own tank, one spanning tank, the primary alone.
QUILL_MONITORS=LeftOf WINEPREFIX="$root/$build/wine-monitors" tools/with-wine-display.sh \
  /usr/bin/python3 tools/bench/monitor_modes.py "$build/QuillmereBench.exe"
# The clock on the water beside one more fish.
/usr/bin/python3 tools/bench/clock_cost.py "$build/QuillmereBench.exe" "$@"
# Asleep while the display is off, half the drawing on battery saver.
/usr/bin/python3 tools/bench/power_states.py "$build/QuillmereBench.exe" \
  "$build/QuillmerePowerSignal.exe"
# The aquarium's window beside the saver: 800x600, maximised and minimised.
/usr/bin/python3 tools/bench/aquarium_window.py "$build/QuillmereBench.exe" "$@"
