#!/usr/bin/env bash
# Installs what is missing, builds the three presets and runs every test:
# natively, then the Windows builds under Wine in a virtual display.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
tools/install-deps.sh
jobs=$(nproc)
for preset in linux windows windows-x86; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
done
ctest --preset linux -j "$jobs"
tools/with-wine-display.sh sh -c 'ctest --preset windows && ctest --preset windows-x86'
