#!/usr/bin/env bash
# Prints the product's version, the CMake project's: the one place it is kept.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
version=$(sed -n 's/^project(Quillmere VERSION \([0-9][0-9.]*\)[ )].*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "version: no project(Quillmere VERSION ...) in CMakeLists.txt" >&2; exit 1; }
echo "$version"
