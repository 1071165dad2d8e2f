#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's private prefix, without
# letting Wine offer to install its browser and .NET add-ons.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wine}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
