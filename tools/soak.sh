#!/usr/bin/env bash
# The saver's soak: builds the benchmark build and the probe, then runs six
# fish at FishSpeed 1 in a private 1920x1080 virtual display for MINUTES
# (60 by default), sampling its objects, handles, memory and step interval
# every minute. Usage: tools/soak.sh [MINUTES]. Not part of tools/test.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${QUILL_BENCH_BUILD:-build/windows}
tools/build.sh windows "$build" QuillmereBench QuillmereSoakProbe
exec /usr/bin/python3 tools/bench/saver_soak.py "$build/QuillmereBench.exe" \
  "$build/QuillmereSoakProbe.exe" "$@"
