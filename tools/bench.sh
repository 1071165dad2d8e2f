#!/usr/bin/env bash
# Builds the benchmark build of the saver and measures it under Wine in a private
# 1920x1080 virtual display: CPU per minute, step timing, first frame, exit, memory.
# Usage: tools/bench.sh [SECONDS]   (20 by default). Not part of tools/test.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
tools/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target QuillmereBench >/dev/null
exec /usr/bin/python3 tools/saver_bench.py build/windows/QuillmereBench.exe "$@"
