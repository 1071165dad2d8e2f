#!/usr/bin/env bash
# Installs what is missing, builds the three presets and runs every test:
# natively, the fuzz targets for a while, then the Windows builds under Wine
# in a virtual display, then the release and its installer; last, the
# formatting and clang-tidy (tools/lint.sh).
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
# The fuzz targets, each for a bounded time from its seeds (tests/fuzz).
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"
# The Windows builds under Wine, in one virtual display; no suite is run twice:
# the cases wait on what they check, not for a while, so a busy machine
# makes them slower and no less sure.
tools/with-wine-display.sh sh -c 'ctest --preset windows && ctest --preset windows-x86'
# The release (tools/release.sh): the same bytes from another folder, signed
# with a throwaway certificate, installed and uninstalled under Wine.
tests/release/release_test.sh
tools/lint.sh
