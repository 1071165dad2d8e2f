#!/usr/bin/env bash
# Times one password check against a 600,000-iteration verifier beside the bare
# PBKDF2 derivation: natively (libcrypto) and under Wine (CNG). Not a test.
# Usage: tools/bench/password.sh [LINUX_BUILD [WINDOWS_BUILD]]
#   (build/bench-linux: a Release build without sanitizers; build/windows)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
linux=${1:-build/bench-linux}
windows=${2:-build/windows}

# Quiet unless something fails.
quietly() {
  local log
  log=$("$@" 2>&1) || { printf '%s\n' "$log" >&2; exit 1; }
}

[ -f "$linux/CMakeCache.txt" ] ||
  quietly cmake -S . -B "$linux" -DCMAKE_BUILD_TYPE=Release -DQUILL_TESTS=OFF
[ -f "$windows/CMakeCache.txt" ] || quietly cmake --preset windows -B "$windows"
quietly cmake --build "$linux" -j "$(nproc)" --target quill_bench_password
quietly cmake --build "$windows" -j "$(nproc)" --target quill_bench_password

echo "native (libcrypto):"
"$linux/quill_bench_password"
echo "Wine (CNG):"
tools/wine-run.sh "$windows/quill_bench_password.exe"
