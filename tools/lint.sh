#!/usr/bin/env bash
# Checks formatting and runs clang-tidy over the project's own sources (native build).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
sources=$(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror $sources
[ -f build/linux/compile_commands.json ] || cmake --preset linux >/dev/null
native=$(git ls-files '*.cpp' | grep -v -e '^win32/' -e '^program/' -e '^tests/win32/' -e '^tools/preview_shot/' \
  -e '^tools/bench/reference_saver' -e '^tools/bench/soak_probe')
printf '%s\n' $native | xargs -P "$(nproc)" -n 1 clang-tidy -p build/linux --quiet 2>/dev/null |
  grep -E '^/.*(warning|error):' && exit 1
echo "lint clean"
