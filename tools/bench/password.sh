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

# The native figure wants a build without sanitizers, which no preset is.
if [ ! -f "$linux/CMakeCache.txt" ]; then
  log=$(cmake -S . -B "$linux" -DCMAKE_BUILD_TYPE=Release -DQUILL_TESTS=OFF 2>&1) ||
    { printf '%s\n' "$log" >&2; exit 1; }
fi
log=$(cmake --build "$linux" -j "${QUILL_JOBS:-$(nproc)}" --target quill_bench_password 2>&1) ||
  { printf '%s\n' "$log" >&2; exit 1; }
tools/build.sh windows "$windows" quill_bench_password

echo "native (libcrypto):"
"$linux/quill_bench_password"
echo "Wine (CNG):"
tools/wine-run.sh "$windows/quill_bench_password.exe"
