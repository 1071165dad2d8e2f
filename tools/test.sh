#!/usr/bin/env bash
# Installs what is missing, builds the three presets and runs every test:
# natively, the fuzz targets for a while, then the Windows builds under Wine
# in a virtual display, then the release and its installer; last, the
# formatting and clang-tidy (tools/lint.sh).
#
# Every stage runs, whatever became of the ones before, except a suite whose
# build failed. Each stage's output goes to build/test-logs/STAGE.log; the
# terminal gets a line as each ends, what failed, and at the end one line a
# stage. The exit status is 0 only when every stage passed. A failing
# end-to-end case leaves its screen in build/windows/e2e-failures/.
# QUILL_JOBS sets the parallel jobs (default: the machine's cores).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
export QUILL_JOBS=${QUILL_JOBS:-$(nproc)}
jobs=$QUILL_JOBS
logs=build/test-logs
rm -rf "$logs" build/windows/e2e-failures
mkdir -p "$logs"

stages=()
declare -A outcome

# stage NAME NEEDED COMMAND...: runs the command unless the stage NEEDED
# (may be empty) did not pass; a failed one names what failed
# (tools/lib/stage_log.py).
stage() {
  local name=$1 needed=$2 log=$logs/$1.log start=$SECONDS
  shift 2
  stages+=("$name")
  if [ -n "$needed" ] && [ "${outcome[$needed]%% *}" != passed ]; then
    outcome[$name]="not run: $needed did not pass"
    echo "$name: ${outcome[$name]}"
    return
  fi
  if "$@" >"$log" 2>&1; then
    outcome[$name]="passed ($((SECONDS - start)) s)"
    echo "$name: ${outcome[$name]}"
  else
    local names
    names=$(/usr/bin/python3 tools/lib/stage_log.py names "$log")
    outcome[$name]="FAILED ($((SECONDS - start)) s)${names:+: $names}"
    echo "$name: ${outcome[$name]}; the log is $log"
    /usr/bin/python3 tools/lib/stage_log.py failures "$log"
  fi
}

build() {
  cmake --preset "$1" && cmake --build --preset "$1" -j "$jobs"
}

echo "tools/test.sh: $jobs jobs; each stage's output in $logs/"
stage deps '' tools/install-deps.sh
for preset in linux windows windows-x86; do
  stage "build-$preset" '' build "$preset"
done
stage linux build-linux ctest --preset linux -j "$jobs"
# The fuzz targets, each for a bounded time from its seeds (tests/fuzz).
stage fuzz '' sh -c "cmake --preset fuzz && cmake --build --preset fuzz -j $jobs &&
  ctest --preset fuzz -j $jobs"
# The Windows builds under Wine, each in a virtual display; no suite is run
# twice: the cases wait on what they check, not for a while, so a busy
# machine makes them slower and no less sure.
stage windows build-windows tools/with-wine-display.sh ctest --preset windows
stage windows-x86 build-windows-x86 tools/with-wine-display.sh ctest --preset windows-x86
# The release (tools/release.sh): the same bytes from another folder, signed
# with a throwaway certificate, installed and uninstalled under Wine.
stage release '' tests/release/release_test.sh
stage lint '' tools/lint.sh

echo
status=0
for name in "${stages[@]}"; do
  printf '%-18s %s\n' "$name" "${outcome[$name]}"
  [ "${outcome[$name]%% *}" = passed ] || status=1
done
if [ -d build/windows/e2e-failures ]; then
  echo "the screens of the failed end-to-end cases are in build/windows/e2e-failures/"
fi
exit "$status"
