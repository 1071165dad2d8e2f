#!/usr/bin/env bash
# Checks formatting and runs clang-tidy over the project's own sources: the
# native build's with its compile commands, the Win32 rooms' with the 64-bit
# Windows build's, as clang sees them for the mingw-w64 target; and pyflakes
# over the Python scripts. Fails when a tool is missing or anything is
# reported. tools/test.sh runs it; QUILL_JOBS sets the parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=${QUILL_JOBS:-$(nproc)}
for tool in clang-format clang-tidy x86_64-w64-mingw32-g++-posix pyflakes3; do
  command -v "$tool" >/dev/null || { echo "lint: $tool is not installed (tools/install-deps.sh)" >&2; exit 1; }
done

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
# Names used but never defined, imports never used: what Python finds only when the line runs.
git ls-files '*.py' | xargs pyflakes3

# Configured afresh, so each build's compile commands name every source it has.
cmake --preset linux >/dev/null
cmake --preset windows >/dev/null

# The sources as CMake builds them: the native build's, and those only the
# Windows build compiles (the fuzz targets have a build of their own).
built_in() {
  /usr/bin/python3 -c 'import json, os, sys
for entry in json.load(open(sys.argv[1])):
    print(os.path.relpath(entry["file"], sys.argv[2]))' "$1/compile_commands.json" "$root" | sort -u
}
sources=$(git ls-files '*.cpp' | sort)
native=$(comm -12 <(echo "$sources") <(built_in build/linux))
windows=$(comm -12 <(echo "$sources") <(comm -13 <(built_in build/linux) <(built_in build/windows)))

# The mingw-w64 compiler's C++ library and Windows headers for clang (its own
# builtin headers in place of GCC's).
mingw_args=(--extra-arg=--target=x86_64-w64-mingw32)
while read -r folder; do
  mingw_args+=("--extra-arg=-isystem$folder")
done < <(x86_64-w64-mingw32-g++-posix -E -x c++ - -v </dev/null 2>&1 |
  sed -n '/#include <...> search starts here/,/End of search list/p' | grep '^ /' | sed 's/^ //' |
  grep -v -E '/gcc/x86_64-w64-mingw32/[^/]+/include(-fixed)?$')

report=$(mktemp)
trap 'rm -f "$report"' EXIT
# A run that fails (a source that does not compile, a tool that crashes) fails
# the lint as a finding does.
status=0
printf '%s\n' $native | xargs -P "$jobs" -n 1 clang-tidy -p build/linux --quiet >>"$report" 2>/dev/null ||
  status=$?
printf '%s\n' $windows | xargs -P "$jobs" -n 1 clang-tidy -p build/windows --quiet "${mingw_args[@]}" \
  >>"$report" 2>/dev/null || status=$?
if grep -E '^/.*(warning|error):' "$report"; then
  echo "lint: $(grep -cE '^/.*(warning|error):' "$report") findings" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  cat "$report"
  echo "lint: clang-tidy failed (exit status $status)" >&2
  exit 1
fi
echo "lint clean"
