#!/usr/bin/env bash
# Checks formatting and runs clang-tidy over the project's own sources: the
# native build's with its compile commands, the Win32 rooms' with the 64-bit
# Windows build's, as clang sees them for the mingw-w64 target. Fails when a
# tool is missing or anything is reported. tools/test.sh runs it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
for tool in clang-format clang-tidy x86_64-w64-mingw32-g++-posix; do
  command -v "$tool" >/dev/null || { echo "lint: $tool is not installed (tools/install-deps.sh)" >&2; exit 1; }
done

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

[ -f build/linux/compile_commands.json ] || cmake --preset linux >/dev/null
[ -f build/windows/compile_commands.json ] || cmake --preset windows >/dev/null

# The Windows-only sources, and the mingw-w64 compiler's C++ library and
# Windows headers for clang (its own builtin headers in place of GCC's).
windows_only='^(win32|program|tests/win32|tools/preview_shot|tests/e2e/[a-z_]+)/|^tools/bench/(reference_saver|soak_probe|power_signal)'
native=$(git ls-files '*.cpp' | grep -v -E "$windows_only" | grep -v '^tests/fuzz/')
windows=$(git ls-files '*.cpp' | grep -E "$windows_only")
mingw_args=(--extra-arg=--target=x86_64-w64-mingw32)
while read -r folder; do
  mingw_args+=("--extra-arg=-isystem$folder")
done < <(x86_64-w64-mingw32-g++-posix -E -x c++ - -v </dev/null 2>&1 |
  sed -n '/#include <...> search starts here/,/End of search list/p' | grep '^ /' | sed 's/^ //' |
  grep -v -E '/gcc/x86_64-w64-mingw32/[^/]+/include(-fixed)?$')

report=$(mktemp)
trap 'rm -f "$report"' EXIT
printf '%s\n' $native | xargs -P "$(nproc)" -n 1 clang-tidy -p build/linux --quiet >>"$report" 2>/dev/null || true
printf '%s\n' $windows | xargs -P "$(nproc)" -n 1 clang-tidy -p build/windows --quiet "${mingw_args[@]}" \
  >>"$report" 2>/dev/null || true
if grep -E '^/.*(warning|error):' "$report"; then
  echo "lint: $(grep -cE '^/.*(warning|error):' "$report") findings" >&2
  exit 1
fi
echo "lint clean"
