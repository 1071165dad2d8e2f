#!/usr/bin/env bash
# The build the scripts that run something do first: installs what is
# missing, configures FOLDER from the preset when it is not yet, and builds
# the targets with QUILL_JOBS jobs (default: the machine's cores), quietly
# unless it fails.
# Usage: tools/build.sh PRESET FOLDER TARGET...   (FOLDER "" for the preset's own)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
preset=$1 folder=${2:-build/$1}
shift 2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
{
  tools/install-deps.sh
  cmake --preset "$preset" -B "$folder"
  cmake --build "$folder" -j "${QUILL_JOBS:-$(nproc)}" --target "$@"
} >"$log" 2>&1 || { cat "$log" >&2; echo "build: $preset in $folder failed" >&2; exit 1; }
