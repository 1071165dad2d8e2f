#!/usr/bin/env bash
# Installs what is missing and builds the saver for 64-bit Windows.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
tools/install-deps.sh
cmake --preset windows
cmake --build --preset windows -j "$(nproc)"
echo "Built $root/build/windows/Quillmere.scr"
